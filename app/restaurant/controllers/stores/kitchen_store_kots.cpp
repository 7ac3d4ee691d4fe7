// KOT board: loading and merging the tickets of one order into one card, and
// the kitchen's card operations.
#include "restaurant/controllers/store_event.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/list_load.h"
#include "restaurant/controllers/session_scope.h"
#include "restaurant/controllers/store_context.h"
#include "restaurant/controllers/stores/pos_store.h"

#include "restaurant/models/json_reader.h"
#include "restaurant/services/api_operations.h"
#include "restaurant/services/restaurant_api_service.h"

#include <nlohmann/json.hpp>

#include <QDebug>
#include <QSet>

#include <algorithm>

namespace dinevo {

namespace {

std::optional<qint64> readInt(const QString &text)
{
    return JsonReader::parseInteger(text);
}

QString withoutKotPrefix(const QString &number)
{
    QString text = number;
    text.remove(QStringLiteral("KOT #"));
    text.remove(QStringLiteral("KOT"));
    return text.trimmed();
}

// The key by which the lines of one order's tickets join: name and variation.
QString kotLineKey(const RestaurantKOTItem &item)
{
    return item.itemName.trimmed().toLower() + QLatin1Char('|') + item.variationName.value_or(QString()).trimmed().toLower();
}

// The ticket lines an item stands for: (line id, quantity) of each.
QList<std::pair<qint64, qint64>> ticketLinesOf(const RestaurantKOTItem &item)
{
    if (!item.ticketLines.isEmpty())
        return item.ticketLines;
    if (item.id)
        return {{*item.id, item.quantity}};
    return {};
}

// The bare ticket numbers of a card ("KOT #6 / 7" gives 6 and 7).
QStringList ticketNumbersOf(const RestaurantKOT &card)
{
    const QString joined = card.allKotNumbers && !card.allKotNumbers->trimmed().isEmpty() ? *card.allKotNumbers
                                                                                        : card.kotNumber;
    QStringList numbers;
    for (const auto &part : joined.split(QLatin1Char('/'))) {
        const QString bare = withoutKotPrefix(part);
        if (!bare.isEmpty() && !numbers.contains(bare))
            numbers.append(bare);
    }
    return numbers;
}

// The lines of the incoming ticket joined into the kept card's lines: a line
// of the same name and variation adds to the kept one, another comes last.
QList<RestaurantKOTItem> joinedKotLines(const QList<RestaurantKOTItem> &keptLines,
                                        const QList<RestaurantKOTItem> &incomingLines)
{
    auto items = keptLines;
    for (const auto &incoming : incomingLines) {
        const QString key = kotLineKey(incoming);
        bool joined = false;
        for (auto &existing : items) {
            if (kotLineKey(existing) != key)
                continue;
            // Every ticket line stays known, so that removing the item
            // cancels each of them.
            auto lines = ticketLinesOf(existing);
            lines.append(ticketLinesOf(incoming));
            existing.ticketLines = lines;
            if (!existing.id)
                existing.id = incoming.id;
            if (!existing.menuItemId)
                existing.menuItemId = incoming.menuItemId;
            existing.quantity += incoming.quantity;
            if (incoming.note && !incoming.note->isEmpty())
                existing.note = incoming.note;
            existing.isReady = existing.isReady || incoming.isReady;
            if (!existing.modifiers)
                existing.modifiers = incoming.modifiers;
            joined = true;
            break;
        }
        if (!joined)
            items.append(incoming);
    }
    return items;
}

// The backend ids of both cards' tickets, once each, in ticket order.
QList<qint64> joinedTicketIds(const RestaurantKOT &c, const RestaurantKOT &n)
{
    QList<qint64> ids;
    auto addId = [&ids](qint64 id) {
        if (id > 0 && !ids.contains(id))
            ids.append(id);
    };
    addId(readInt(c.id).value_or(0));
    for (auto id : c.kotIds)
        addId(id);
    addId(readInt(n.id).value_or(0));
    for (auto id : n.kotIds)
        addId(id);
    return ids;
}

// The merged card takes the further status of the two.
void takeFurtherStatus(RestaurantKOT &merged, const RestaurantKOT &c, const RestaurantKOT &n)
{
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
}

// Every ticket's number, once each, in ticket order (in numeric order when
// all are numbers).
QStringList joinedTicketNumbers(const RestaurantKOT &c, const RestaurantKOT &n)
{
    QStringList numbers = ticketNumbersOf(c);
    for (const auto &number : ticketNumbersOf(n)) {
        if (!numbers.contains(number))
            numbers.append(number);
    }
    const bool allNumeric = std::all_of(numbers.begin(), numbers.end(),
                                        [](const QString &number) { return readInt(number).has_value(); });
    if (allNumeric) {
        std::stable_sort(numbers.begin(), numbers.end(),
                         [](const QString &a, const QString &b) { return *readInt(a) < *readInt(b); });
    }
    return numbers;
}

// One card of an order from two tickets of the same order and cancelled state.
RestaurantKOT mergeKotCards(const RestaurantKOT &c, const RestaurantKOT &n)
{
    RestaurantKOT merged = c;
    merged.items = joinedKotLines(c.items, n.items);
    merged.kotIds = joinedTicketIds(c, n);
    takeFurtherStatus(merged, c, n);

    const QStringList numbers = joinedTicketNumbers(c, n);
    if (!numbers.isEmpty()) {
        merged.allKotNumbers = numbers.join(QStringLiteral(" / "));
        merged.kotNumber = QStringLiteral("KOT #") + *merged.allKotNumbers;
    }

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

// ---- loading ----------------------------------------------------------------

namespace {

// One ticket of the reply as a card; none, with the console lines, when it
// cannot be read. A read ticket's JSON is let go.
std::optional<RestaurantKOT> readKotTicket(Json &element)
{
    RestaurantKOT card;
    try {
        card = RestaurantKOT::fromJson(element);
    } catch (const std::exception &error) {
        qWarning().noquote() << "❌ [KOT API ERROR] Failed to parse a KOT item: " + QString::fromUtf8(error.what());
        qWarning().noquote() << "KOT Data: " + QString::fromStdString(element.dump());
        return std::nullopt;
    }
    element = Json();
    return card;
}

// The board's cards from the reply's tickets: tickets of one order join into
// one card, and a ticket the POS settled here is left out. A kept card is
// found by its order keys (one index per cancelled-ness), not by comparing
// every ticket with every card kept before it.
QList<RestaurantKOT> kotBoardOf(Json &tickets, const PosStore &pos)
{
    QList<RestaurantKOT> kept;
    QList<QStringList> keptKeys;
    QHash<QString, QList<int>> byKey[2];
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
    // A busy day's reply is large: each ticket's JSON is let go as soon as
    // its card is read, so the reply and the cards are not held twice over.
    for (auto &element : tickets) {
        if (!element.is_object())
            continue;
        const std::optional<RestaurantKOT> read = readKotTicket(element);
        if (!read)
            continue;
        const RestaurantKOT &card = *read;
        if (pos._isSettledKotCard(card))
            continue;
        // The first kept card of the same cancelled-ness sharing a key.
        const QStringList keys = PosStore::OrderKey(card).keys;
        const auto &sameSide = byKey[card.status == KotStatus::cancelled ? 1 : 0];
        int target = -1;
        for (const QString &key : keys) {
            const auto it = sameSide.constFind(key);
            if (it != sameSide.constEnd() && !it->isEmpty() && (target < 0 || it->first() < target))
                target = it->first();
        }
        if (target >= 0) {
            index(target, false);
            kept[target] = mergeKotCards(kept[target], card);
            keptKeys[target] = PosStore::OrderKey(kept[target]).keys;
            index(target, true);
        } else {
            kept.append(card);
            keptKeys.append(keys);
            index(int(kept.size() - 1), true);
        }
    }
    return kept;
}

// The reply's count of each status; a count that is not a number reads 0.
QMap<QString, int> kotStatusCountsOf(const Json &countsObject)
{
    QMap<QString, int> counts;
    for (auto it = countsObject.begin(); it != countsObject.end(); ++it) {
        int value = 0;
        if (it.value().is_number_integer())
            value = int(it.value().get<qint64>());
        else if (it.value().is_string())
            value = int(readInt(QString::fromStdString(it.value().get<std::string>())).value_or(0));
        else if (!it.value().is_null())
            value = int(readInt(QString::fromStdString(it.value().dump())).value_or(0));
        counts.insert(QString::fromStdString(it.key()), value);
    }
    return counts;
}

} // namespace

QCoro::Task<Result<Done>> KitchenStore::fetchKots(KotLoadOptions options)
{
    const Result<bool> loaded = co_await ctl::load<bool>(
        _context, ApiLoad::kots,
        {.flag = options.showLoading ? &isKotLoading : nullptr, .ready = ctl::Ready::client},
        {.send = [](RestaurantApiService &api) { return api.getKots(); },
         .store =
             [this](Json &reply) {
                 bool loaded = false;
                 auto kotsIt = reply.find("kots");
                 if (kotsIt != reply.end() && kotsIt->is_array()) {
                     loaded = true;
                     QList<RestaurantKOT> kept = kotBoardOf(*kotsIt, _pos);
                     reply.erase(kotsIt);
                     kots = std::move(kept);
                 }
                 const auto countsIt = reply.find("counts");
                 if (countsIt != reply.end() && countsIt->is_object())
                     kotStatusCounts = kotStatusCountsOf(*countsIt);
                 kotsLoadFailed = !loaded;
                 return loaded;
             },
         .failed = [this] { kotsLoadFailed = true; }});
    if (loaded && !*loaded) // an answer without its tickets: the board shows it failed
        co_return ApiError{.kind = ApiErrorKind::unreadable};
    co_return ctl::done(loaded);
}

// ---- card operations ----------------------------------------------------------

namespace {

// What a card operation answers when the client cannot be made: the change
// stays shown and nothing is said, as the console line alone tells it.
ApiError notSent()
{
    return ApiError{.kind = ApiErrorKind::network};
}

// The failure of a card operation whose requests all failed or some did:
// the first request's own failure (its kind, status and whether it may have
// arrived, the first open one when any is open) in the card's words.
ApiError cardFailure(const QList<ApiError> &failures, const QString &words)
{
    ApiError failure = failures.first();
    for (const ApiError &each : failures) {
        if (each.mayHaveArrived) {
            failure = each;
            break;
        }
    }
    failure.message = words;
    return failure;
}


// The step a card takes from its status: the next status, the words the
// ticket and its order are sent, the status the order shows meanwhile and
// whether every line is then cooked. None for a card that goes no further.
struct KotStep {
    KotStatus next;
    QString ticketWord;
    QString orderWord;
    std::optional<OrderStatus> localOrderStatus;
    bool markCooked = false;
};

std::optional<KotStep> nextKotStep(KotStatus status)
{
    KotStep step;
    switch (status) {
    case KotStatus::newKot:
        step.next = KotStatus::preparing;
        step.ticketWord = QStringLiteral("in_kitchen");
        step.orderWord = QStringLiteral("preparing");
        break;
    case KotStatus::preparing:
        step.next = KotStatus::ready;
        step.ticketWord = QStringLiteral("food_ready");
        step.orderWord = QStringLiteral("food_ready");
        step.localOrderStatus = OrderStatus::ready;
        step.markCooked = true;
        break;
    case KotStatus::ready:
        step.next = KotStatus::served;
        step.ticketWord = QStringLiteral("served");
        step.orderWord = QStringLiteral("served");
        step.localOrderStatus = OrderStatus::served;
        step.markCooked = true;
        break;
    default:
        return std::nullopt;
    }
    return step;
}

// The card's order in the order list, shown at the step's status when it
// has one: by the card's order id, else by its number (never an order whose
// id reads like that number).
struct CardOrder {
    std::optional<RestaurantOrder> found;
    std::optional<OrderStatus> previousStatus;
};

CardOrder showOrderOfCard(QProperty<QList<RestaurantOrder>> &orders, const RestaurantKOT &before,
                          std::optional<OrderStatus> localOrderStatus)
{
    CardOrder out;
    auto orderList = orders.value();
    for (auto &order : orderList) {
        if (before.orderId ? readInt(order.id) == before.orderId
                           : PosStore::isSameOrderNumber(order.orderNumber, before.orderNumber)) {
            out.found = order;
            if (localOrderStatus) {
                out.previousStatus = order.status;
                order.status = *localOrderStatus;
                orders = orderList;
            }
            break;
        }
    }
    return out;
}

// What the requests of a card operation came to.
struct TicketsSent {
    bool anyAccepted = false;
    bool anyOpen = false;
    QList<ApiError> failures;
};

// Sends the status to each ticket, in turn, each under the key of its
// intent (kept until a change is confirmed).
QCoro::Task<TicketsSent> sendTicketStatus(RestaurantApiService &client, QHash<qint64, WriteIntent> &intents,
                                          QList<qint64> ticketIds, QString ticketWord)
{
    TicketsSent sent;
    for (const auto ticketId : ticketIds) {
        auto intent = intents.find(ticketId);
        if (intent == intents.end())
            intent = intents.insert(ticketId, WriteIntent());
        const Result<Json> changed = co_await api::updateKotStatus(client, ticketId, ticketWord, *intent);
        sent.anyAccepted = sent.anyAccepted || changed.has_value();
        sent.anyOpen = sent.anyOpen || (!changed && changed.error().mayHaveArrived);
        if (!changed)
            sent.failures.append(changed.error());
    }
    co_return sent;
}

// Every ticket refused: the card and its order go back to what they were.
void putBackCardStatus(QProperty<QList<RestaurantKOT>> &kots, const QString &id, const RestaurantKOT &before)
{
    auto current = kots.value();
    for (auto &c : current) {
        if (c.id != id)
            continue;
        c.status = before.status;
        c.rawStatus = before.rawStatus;
        if (c.items.size() == before.items.size()) {
            for (qsizetype i = 0; i < c.items.size(); ++i)
                c.items[i].isReady = before.items[i].isReady;
        }
        break;
    }
    kots = current;
}

void putBackOrderStatus(QProperty<QList<RestaurantOrder>> &orders, const CardOrder &order,
                        std::optional<OrderStatus> localOrderStatus)
{
    if (!order.previousStatus || !order.found)
        return;
    auto orderList = orders.value();
    for (auto &each : orderList) {
        if (each.id == order.found->id && each.orderNumber == order.found->orderNumber) {
            if (each.status == *localOrderStatus)
                each.status = *order.previousStatus;
            break;
        }
    }
    orders = orderList;
}

} // namespace

QCoro::Task<Result<std::optional<RestaurantKOT>>> KitchenStore::advanceKotStatus(QString id)
{
    const ctl::SessionScope scope(_context);
    auto list = kots.value();
    const qsizetype index = cardIndex(list, id);
    if (index < 0)
        co_return std::optional<RestaurantKOT>{};
    const RestaurantKOT before = list[index];
    const std::optional<KotStep> step = nextKotStep(before.status);
    if (!step)
        co_return std::optional<RestaurantKOT>{};

    auto &card = list[index];
    card.status = step->next;
    card.rawStatus = step->ticketWord;
    if (step->markCooked) {
        for (auto &item : card.items)
            item.isReady = true;
    }
    const RestaurantKOT advanced = card;
    kots = list;
    const CardOrder order = showOrderOfCard(orders, before, step->localOrderStatus);

    const QList<qint64> ticketIds = ticketIdsOf(before);

    RestaurantApiService *ready = co_await ctl::readyApi(_context, [](const QString &error) {
        ctl::warn(QStringLiteral("❌ [KOT API ERROR] advanceKotStatus: ") + error);
    });
    if (!ready)
        co_return notSent();
    RestaurantApiService &client = *ready;
    const TicketsSent sent = co_await sendTicketStatus(client, _statusIntents, ticketIds, step->ticketWord);
    if (!scope.current())
        co_return ApiError{.kind = ApiErrorKind::dropped}; // the board now shown is another session's

    if (ticketIds.isEmpty() || sent.anyAccepted) {
        qint64 orderId = before.orderId.value_or(0);
        if (orderId < 1 && order.found)
            orderId = readInt(order.found->id).value_or(0);
        if (orderId > 0)
            co_await api::updateOrderStatus(client, orderId, step->orderWord, WriteIntent{});
        if (!scope.current())
            co_return ApiError{.kind = ApiErrorKind::dropped};
        fetchOrdersApi();
        co_return std::optional<RestaurantKOT>{advanced};
    }

    putBackCardStatus(kots, id, before);
    putBackOrderStatus(orders, order, step->localOrderStatus);
    co_return cardFailure(sent.failures, sent.anyOpen
                                             ? QStringLiteral("The server did not confirm the KOT status change; "
                                                              "it may have been saved. Pressing again sends the "
                                                              "same change.")
                                             : QStringLiteral("Failed to update KOT status on server"));
}

QCoro::Task<Result<Done>> KitchenStore::cancelKot(QString id)
{
    auto list = kots.value();
    const qsizetype index = cardIndex(list, id);
    if (index < 0)
        co_return ApiError{.kind = ApiErrorKind::dropped}; // the card left the board
    const RestaurantKOT before = list[index];
    list[index].status = KotStatus::cancelled;
    kots = list;

    // A merged card stands for several tickets: cancel each of them.
    const QList<qint64> ticketIds = ticketIdsOf(before);

    if (!ticketIds.isEmpty()) {
        RestaurantApiService *ready = co_await ctl::readyApi(_context, [](const QString &error) {
            ctl::warn(QStringLiteral("❌ [KOT API ERROR] cancelKot: ") + error);
        });
        if (!ready)
            co_return notSent();
        RestaurantApiService &client = *ready;
        const ctl::SessionScope scope(_context);
        bool allAccepted = true;
        bool anyAccepted = false;
        QList<ApiError> failures;
        for (const auto ticketId : ticketIds) {
            const Result<Json> cancelled = co_await api::cancelKot(client, ticketId, WriteIntent{});
            allAccepted = allAccepted && cancelled.has_value();
            anyAccepted = anyAccepted || cancelled.has_value();
            if (!cancelled)
                failures.append(cancelled.error());
        }
        if (!scope.current())
            co_return ApiError{.kind = ApiErrorKind::dropped}; // the board now shown is another session's
        if (anyAccepted) {
            // A cancelled ticket may have cancelled its order and freed its
            // table: the running orders, the order list and the tables are
            // read again, as after a line cancel.
            kotCancelled.announce(before);
        }
        if (!allAccepted) {
            auto current = kots.value();
            for (auto &c : current) {
                if (c.id == id) {
                    c.status = before.status;
                    c.rawStatus = before.rawStatus;
                    break;
                }
            }
            kots = current;
            co_return cardFailure(failures, QStringLiteral("Failed to cancel KOT on server"));
        }
    }
    co_return Done{};
}

namespace {

// What the line cancels came to: the lines the backend refused, the failures
// and the units it cancelled.
struct LinesCancelled {
    QList<std::pair<qint64, qint64>> refused;
    QList<ApiError> failures;
    qint64 cancelledUnits = 0;
};

QCoro::Task<LinesCancelled> cancelTicketLines(RestaurantApiService &client, QList<std::pair<qint64, qint64>> lines)
{
    LinesCancelled out;
    for (const auto &line : lines) {
        const Result<Json> cancelled = co_await api::cancelKotItem(client, line.first, WriteIntent{});
        if (cancelled) {
            out.cancelledUnits += line.second;
        } else {
            out.refused.append(line);
            out.failures.append(cancelled.error());
        }
    }
    co_return out;
}

// Puts back what the backend still holds of a removed line (with its card,
// when that had gone) where it was.
void putBackRefusedLine(QProperty<QList<RestaurantKOT>> &kots, const RestaurantKOT &before, qsizetype index,
                        const RestaurantKOTItem &item, qsizetype itemIndex, const LinesCancelled &cancels)
{
    RestaurantKOTItem left = item;
    left.quantity = std::max<qint64>(1, item.quantity - cancels.cancelledUnits);
    left.id = cancels.refused.first().first;
    left.ticketLines = cancels.refused.size() > 1 ? cancels.refused : QList<std::pair<qint64, qint64>>{};
    auto current = kots.value();
    bool restored = false;
    for (auto &c : current) {
        if (c.id == before.id) {
            c.items.insert(std::min(itemIndex, c.items.size()), left);
            restored = true;
            break;
        }
    }
    if (!restored) {
        RestaurantKOT card = before;
        card.items[itemIndex] = left;
        current.insert(std::min(index, current.size()), card);
    }
    kots = current;
}

// The units of the dish the card's order bills: on its running order, else
// on its copy in the order list; none when neither holds the order.
std::optional<qint64> dishUnitsBilled(const PosStore::OrderKey &orderKey, const QString &dish,
                                      const QList<RestaurantOrder> &running, const QList<RestaurantOrder> &orders)
{
    auto unitsOn = [&](const QList<RestaurantOrder> &list) -> std::optional<qint64> {
        for (const auto &order : list) {
            if (!PosStore::isSameOrder(orderKey, order))
                continue;
            qint64 units = 0;
            for (const auto &line : order.items)
                if (line.menuItem.name.trimmed().toLower() == dish)
                    units += line.quantity;
            return units;
        }
        return std::nullopt;
    };
    std::optional<qint64> units = unitsOn(running);
    if (!units)
        units = unitsOn(orders);
    return units;
}

// The number of the card's order: the order list's when it names one, else
// the running order's, else the card's own.
QString billedOrderNumber(const PosStore::OrderKey &orderKey, const RestaurantKOT &before,
                          const QList<RestaurantOrder> &running, const QList<RestaurantOrder> &orders)
{
    QString number = before.orderNumber.trimmed();
    for (const auto &list : {running, orders})
        for (const auto &order : list)
            if (PosStore::isSameOrder(orderKey, order) && !order.orderNumber.isEmpty())
                number = order.orderNumber;
    return number;
}

} // namespace

QCoro::Task<Result<KotLineRemoval>> KitchenStore::removeKotItem(QString id, qsizetype itemIndex)
{
    const ctl::SessionScope scope(_context);
    auto list = kots.value();
    const qsizetype index = cardIndex(list, id);
    if (index < 0 || itemIndex < 0 || itemIndex >= list[index].items.size())
        co_return ApiError{.kind = ApiErrorKind::dropped}; // the line left the board
    const RestaurantKOT before = list[index];
    const RestaurantKOTItem item = before.items[itemIndex];
    list[index].items.removeAt(itemIndex);
    if (list[index].items.isEmpty())
        list.removeAt(index);
    kots = list;

    // A merged item stands for a line on each of its tickets: cancel each.
    const auto lines = ticketLinesOf(item);
    if (!lines.isEmpty()) {
        RestaurantApiService *ready = co_await ctl::readyApi(_context, [](const QString &error) {
            ctl::warn(QStringLiteral("❌ [KOT API ERROR] removeKotItem: ") + error);
        });
        if (!ready)
            co_return notSent();
        const LinesCancelled cancels = co_await cancelTicketLines(*ready, lines);
        if (!scope.current())
            co_return ApiError{.kind = ApiErrorKind::dropped}; // the board now shown is another session's
        if (!cancels.refused.isEmpty()) {
            putBackRefusedLine(kots, before, index, item, itemIndex, cancels);
            co_return cardFailure(cancels.failures, QStringLiteral("Failed to remove item from KOT on server"));
        }
    }
    if (lines.isEmpty())
        co_return KotLineRemoval{};
    // The ticket no longer holds the item; the bill is the order's. Take
    // the order as the backend holds it now, and say so when it still
    // charges for the item.
    const PosStore::OrderKey orderKey(before); // by its order id, else its order number
    const QString dish = item.itemName.trimmed().toLower();
    const std::optional<qint64> unitsBefore =
        dishUnitsBilled(orderKey, dish, _pos.ongoingPosOrders.value(), orders.value());
    // The running orders, the order list and the tables, read again in turn.
    co_await kotLineRemoved.announce({.card = before, .line = item});
    if (!scope.current())
        co_return ApiError{.kind = ApiErrorKind::dropped};
    const std::optional<qint64> unitsAfter =
        dishUnitsBilled(orderKey, dish, _pos.ongoingPosOrders.value(), orders.value());
    const qint64 removed = std::max<qint64>(1, item.quantity);
    const bool stillBilled = unitsAfter && *unitsAfter > 0 && (!unitsBefore || *unitsAfter > *unitsBefore - removed);
    if (stillBilled)
        co_return KotLineRemoval{.stillBilledOn = billedOrderNumber(orderKey, before, _pos.ongoingPosOrders.value(),
                                                                    orders.value())};
    co_return KotLineRemoval{};
}

void KitchenStore::updateKotItemNote(const QString &id, qsizetype itemIndex, const QString &note)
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

QCoro::Task<Result<std::optional<RestaurantKOT>>> KitchenStore::toggleKotItemCooked(QString id, qsizetype itemIndex)
{
    auto list = kots.value();
    for (auto &card : list) {
        if (card.id != id)
            continue;
        if (itemIndex < 0 || itemIndex >= card.items.size())
            break;
        card.items[itemIndex].isReady = !card.items[itemIndex].isReady;
        bool allCooked = true;
        for (const auto &item : card.items)
            allCooked = allCooked && item.isReady;
        const bool advance = allCooked && card.status == KotStatus::preparing;
        kots = std::move(list);
        if (advance)
            co_return co_await advanceKotStatus(id);
        break;
    }
    co_return std::optional<RestaurantKOT>{};
}

} // namespace dinevo
