// Ongoing and draft orders: which orders are still running, reopening one in
// the cart for additions, resuming and deleting drafts, and the bill sheet's
// order detail, cancel reasons and WhatsApp bill.
#include "restaurant/controllers/store_event.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/order_positions.h"

#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/list_load.h"
#include "restaurant/controllers/write.h"
#include "restaurant/controllers/session_scope.h"
#include "restaurant/controllers/store_context.h"

#include "platform/get.h"
#include "platform/property_group.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/services/api_operations.h"
#include "restaurant/services/restaurant_api_service.h"

#include <nlohmann/json.hpp>

#include <QDebug>

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <vector>

namespace dinevo {

namespace {

bool hasKey(const Json &reply, const char *key)
{
    return reply.is_object() && reply.contains(key);
}

// The order an order-detail reply carries: "order", else the "order" of
// "data", else "data" itself.
const Json *orderOfDetailReply(const Json &reply)
{
    if (const Json *order = JsonReader::object(reply, "order"))
        return order;
    if (const Json *data = JsonReader::object(reply, "data")) {
        if (const Json *order = JsonReader::object(*data, "order"))
            return order;
        return data;
    }
    return nullptr;
}


} // namespace

bool PosStore::_isSettledOrder(const RestaurantOrder &order) const
{
    // Typed keys: an order id meets settled ids, an order number settled numbers.
    if (settledOrderKeys.value().isEmpty())
        return false;
    if (const auto id = JsonReader::parseInteger(order.id.trimmed()); id && _settledKeyHolds(settledIdKey(*id), order))
        return true;
    if (_settledKeyHolds(QStringLiteral("id:") + normalizeOrderKey(order.id), order))
        return true;
    const QString numberKey = settledNumberKey(order.orderNumber);
    return !numberKey.isEmpty() && _settledKeyHolds(numberKey, order);
}

QList<RestaurantOrder> PosStore::ongoingOrders() const
{
    const auto ongoing = ongoingPosOrders.value();
    const auto settled = settledOrderKeys.value();
    PickedOngoing &last = _pickedOngoing;
    // Equal sets and hashes compare at once when they share their data.
    if (last.made && last.ongoing.isSharedWith(ongoing) && last.kitchen.isSharedWith(_kitchenOrders)
        && last.settled == settled && last.placedAt == settledPlacedAt)
        return last.picked;
    last = PickedOngoing{.ongoing = ongoing,
                         .kitchen = _kitchenOrders,
                         .settled = settled,
                         .placedAt = settledPlacedAt,
                         .picked = _pickOngoingOrders(ongoing.isEmpty() ? _kitchenOrders : ongoing),
                         .made = true};
    return last.picked;
}

QList<RestaurantOrder> PosStore::_pickOngoingOrders(const QList<RestaurantOrder> &source) const
{
    // The orders kept are picked and sorted by position, and copied once: a
    // busy day's orders are large records, read again on every change.
    struct Picked {
        qsizetype at;
        qint64 time;
    };
    std::vector<Picked> picked;
    picked.reserve(std::size_t(source.size()));
    // The keys of the orders kept so far: an order sharing one is the same
    // order again (a set, so a busy day's list is not compared pair by pair).
    QSet<QString> keptKeys;
    for (qsizetype i = 0; i < source.size(); ++i) {
        const RestaurantOrder &order = source[i];
        if (order.status == OrderStatus::completed || order.status == OrderStatus::cancelled
            || order.status == OrderStatus::draft || order.isPaid)
            continue;
        if (_isSettledOrder(order))
            continue;
        const OrderKey key(order);
        if (std::any_of(key.keys.begin(), key.keys.end(), [&](const QString &k) { return keptKeys.contains(k); }))
            continue;
        picked.push_back({i, order.dateTime.isValid() ? order.dateTime.toMSecsSinceEpoch()
                                                      : std::numeric_limits<qint64>::min()});
        for (const QString &k : key.keys)
            keptKeys.insert(k);
    }
    // Newest first; orders of the same time keep their order.
    std::stable_sort(picked.begin(), picked.end(), [](const Picked &a, const Picked &b) { return a.time > b.time; });
    QList<RestaurantOrder> kept;
    kept.reserve(qsizetype(picked.size()));
    for (const Picked &p : picked)
        kept.append(source[p.at]);
    return kept;
}

QCoro::Task<Result<Done>> PosStore::fetchOngoingOrdersApi(OngoingOrdersLoadOptions options)
{
    if (options.showLoading)
        isOngoingLoading = true;
    const Result<bool> loaded = co_await ctl::load<bool>(
        _context, ApiLoad::ongoingOrders, {.ready = ctl::Ready::service, .speaks = false},
        {.send = [](RestaurantApiService &api) { return api.getOngoingPosOrders(); },
         .store = [this](const Json &reply) {
             QList<RestaurantOrder> collected;
             ctl::OrderPositions collectedAt;
             for (const auto &element : reply.at("orders")) {
                 if (!element.is_object())
                     continue;
                 RestaurantOrder order;
                 try {
                     order = RestaurantOrder::fromJson(element);
                 } catch (const std::exception &error) {
                     qWarning().noquote() << "Error parsing ongoing order: " + QString::fromUtf8(error.what());
                     continue;
                 }
                 if (_isSettledOrder(order))
                     continue;
                 const OrderKey key(order);
                 if (const qsizetype at = collectedAt.find(key); at >= 0) {
                     if (order.items.size() >= collected[at].items.size())
                         collected[at] = order;
                     collectedAt.add(key, at);
                 } else {
                     collectedAt.add(key, collected.size());
                     collected.append(order);
                 }
             }

             // What the terminal knows beyond the backend's record (paid, and
             // how); the record's lines and figures stay.
             for (auto &order : collected)
                 order = _withLocalSettlement(order);

             // Each order replaces its older copy in the kitchen's order list.
             PropertyUpdateGroup group;
             ongoingPosOrders = collected;
             runningOrdersLoaded.announce(collected);
             return true;
         }});
    if (!loaded && loaded.error().kind == ApiErrorKind::dropped)
        co_return loaded.error(); // a reply of an earlier session or branch
    isOngoingLoading = false;
    if (!loaded)
        co_return loaded.error();
    co_return Done{};
}

namespace {

// A running order's line as a cart line: the catalogue's dish (by id, else by
// name) and the catalogue's variation of the same name, else the line's own.
RestaurantCartItem ongoingCartLine(const RestaurantCartItem &orderLine, const QList<RestaurantMenuItem> &catalogue)
{
    const RestaurantMenuItem *found = nullptr;
    const QString name = orderLine.menuItem.name.trimmed().toLower();
    for (const auto &item : catalogue) {
        if (item.id == orderLine.menuItem.id || item.name.trimmed().toLower() == name) {
            found = &item;
            break;
        }
    }
    std::optional<RestaurantMenuItemVariation> variation;
    if (orderLine.selectedVariation) {
        variation = orderLine.selectedVariation;
        if (found) {
            const QString wanted = orderLine.selectedVariation->variationName.trimmed().toLower();
            for (const auto &v : found->variations) {
                if (v.variationName.trimmed().toLower() == wanted) {
                    variation = v;
                    break;
                }
            }
        }
    }
    RestaurantCartItem line;
    line.menuItem = found ? *found : orderLine.menuItem;
    line.quantity = orderLine.quantity;
    line.note = orderLine.note;
    line.selectedVariation = variation;
    return line;
}

// The floor table a running order's table code names ("5", "T-5" and "t-5"
// name one table), none when no table has it.
const RestaurantTable *tableWithCode(const QList<RestaurantTable> &tables, const QString &tableCode)
{
    const QString code = tableCode.trimmed().toLower();
    for (const auto &table : tables) {
        const QString other = table.tableCode.trimmed().toLower();
        if (other == code || other == QStringLiteral("t-") + code || code == QStringLiteral("t-") + other)
            return &table;
    }
    return nullptr;
}

// The backend's id of a running order: its id, else its number without the
// "#" and "ORD-" marks.
std::optional<qint64> backendIdOf(const RestaurantOrder &order)
{
    auto backendId = JsonReader::parseInteger(order.id);
    if (!backendId) {
        QString number = order.orderNumber;
        number.remove(QLatin1Char('#'));
        number.remove(QStringLiteral("ORD-"));
        backendId = JsonReader::parseInteger(number.trimmed());
    }
    return backendId;
}

} // namespace

CartRefusal PosStore::loadOngoingOrder(const RestaurantOrder &order)
{
    if (isSubmittingOrder.value())
        return CartRefusal::submitting;
    if (_cartLocked())
        return CartRefusal::locked;
    try {
        clearCart();
        // The cart is this order's now, not a resumed draft's.
        draftOrderId = std::nullopt;
        editingOrder = order;
        originalOrderItems.clear();

        const auto catalogue = menuItems.value();
        QList<RestaurantCartItem> lines;
        for (const auto &orderLine : order.items) {
            const RestaurantCartItem line = ongoingCartLine(orderLine, catalogue);
            lines.append(line);
            originalOrderItems.append(line);
        }
        cartItems = lines;
        orderType = order.orderType;

        if (order.orderType == OrderType::dineIn && order.tableCode) {
            if (const RestaurantTable *table = tableWithCode(_floorTables, *order.tableCode))
                selectedTable = *table;
        }
        // The guest of this order, shown on the cart as its chosen guest (name,
        // phone and selection together), not one a previous cart left chosen.
        takeCustomerOf(order);

        const auto backendId = backendIdOf(order);
        if (backendId && *backendId > 0)
            _refreshEditingOrder(*backendId, order.id, order.orderNumber);
        return CartRefusal::none;
    } catch (const std::exception &error) {
        qWarning().noquote() << "❌ [LOAD ONGOING ORDER ERROR]: " + QString::fromUtf8(error.what());
        return CartRefusal::notOpened;
    }
}

QCoro::Task<void> PosStore::_refreshEditingOrder(qint64 backendId, QString openedId, QString openedNumber)
{
    co_await ctl::load<bool>(
        _context, ApiLoad::editingOrder, {.ready = ctl::Ready::service},
        {.send = [backendId](RestaurantApiService &api) { return api.getPosOrderDetails(backendId); },
         .store = [this, openedId, openedNumber](const Json &reply) {
             const RestaurantOrder fresh = RestaurantOrder::fromJson(*JsonReader::object(reply, "order"));
             const auto current = editingOrder.value();
             if (current && (current->id == openedId || current->orderNumber == openedNumber))
                 editingOrder = fresh;
             return true;
         }});
}

CartRefusal PosStore::cancelOngoingOrderEdit()
{
    if (_cartLocked())
        return CartRefusal::locked;
    PropertyUpdateGroup group;
    editingOrder = std::nullopt;
    originalOrderItems.clear();
    clearCart();
    // The edited order's guest goes with it: the next cart is a walk-in's.
    clearCustomer();
    return CartRefusal::none;
}

namespace {

// The catalogue variation a draft line names, by id first, then by name.
std::optional<RestaurantMenuItemVariation> draftVariation(const Json &element, const RestaurantMenuItem &item)
{
    for (const char *key : {"variant_id", "variation_id", "menu_item_variation_id"}) {
        const auto id = JsonReader::integerParsed(JsonReader::get(element, key));
        if (id && *id > 0) {
            for (const auto &variation : item.variations) {
                if (variation.variantId == QString::number(*id))
                    return variation;
            }
        }
    }
    std::optional<QString> name = JsonReader::nonEmptyText(JsonReader::get(element, "variation_name"));
    if (!name) {
        if (const Json *nested = JsonReader::object(element, "menu_item_variation"))
            name = JsonReader::nonEmptyText(JsonReader::get(*nested, "variation_name"));
    }
    if (name) {
        const QString wanted = name->trimmed().toLower();
        for (const auto &variation : item.variations) {
            if (variation.variationName.trimmed().toLower() == wanted)
                return variation;
        }
    }
    return std::nullopt;
}

// The catalogue modifier options a draft line names ("modifier_ids", else
// "modifiers" as ids or objects), in the order given.
QList<RestaurantModifierItem> draftModifiers(const Json &element, const RestaurantMenuItem &item)
{
    QStringList ids;
    auto addId = [&ids](const Json &value) {
        const auto id = JsonReader::integerParsed(&value);
        if (id && *id > 0 && !ids.contains(QString::number(*id)))
            ids.append(QString::number(*id));
    };
    if (const Json *list = JsonReader::array(element, "modifier_ids")) {
        for (const auto &value : *list)
            addId(value);
    } else if (const Json *modifiers = JsonReader::array(element, "modifiers")) {
        for (const auto &value : *modifiers) {
            if (value.is_object()) {
                if (const Json *id = JsonReader::first(value, {"modifier_option_id", "option_id", "id"}))
                    addId(*id);
            } else {
                addId(value);
            }
        }
    }
    QList<RestaurantModifierItem> chosen;
    for (const auto &id : ids) {
        for (const auto &group : item.modifierGroups) {
            bool found = false;
            for (const auto &option : group.options) {
                if (option.id == id) {
                    chosen.append(option);
                    found = true;
                    break;
                }
            }
            if (found)
                break;
        }
    }
    return chosen;
}

// The status a draft's record reads ("status", else "order_status"), in
// lower case; empty when it reads none.
QString draftStatus(const Json &orderJson)
{
    QString status = JsonReader::text(JsonReader::get(orderJson, "status"), QString()).trimmed().toLower();
    if (status.isEmpty())
        status = JsonReader::text(JsonReader::get(orderJson, "order_status"), QString()).trimmed().toLower();
    return status;
}

// The catalogue dish a draft line names ("menu_item_id", else "item_id"),
// none when it names none the catalogue holds.
const RestaurantMenuItem *draftMenuItem(const Json &element, const QList<RestaurantMenuItem> &catalogue)
{
    const Json *keyValue = JsonReader::get(element, "menu_item_id");
    if (!keyValue)
        keyValue = JsonReader::get(element, "item_id");
    if (!keyValue)
        return nullptr;
    const QString key = JsonReader::textForm(*keyValue);
    for (const auto &candidate : catalogue) {
        if (candidate.id == key)
            return &candidate;
    }
    return nullptr;
}

// Adds a draft line to the lines read so far. The line keeps its variation
// and modifiers; lines of one item with other options stay lines of their
// own, and lines with the same options add up (the first note that says
// something stays).
void addDraftLine(QList<RestaurantCartItem> &lines, RestaurantCartItem line, qint64 quantity,
                  const std::optional<QString> &note)
{
    const QString lineKey = line.cartKey();
    for (auto &existing : lines) {
        if (existing.cartKey() == lineKey) {
            existing.quantity += quantity;
            if (!existing.note || existing.note->isEmpty())
                existing.note = note;
            return;
        }
    }
    line.quantity = quantity;
    line.note = note;
    lines.append(line);
}

// The draft's lines as cart lines, of the dishes the catalogue holds.
QList<RestaurantCartItem> draftLines(const Json &orderJson, const QList<RestaurantMenuItem> &catalogue)
{
    QList<RestaurantCartItem> lines;
    if (const Json *items = JsonReader::array(orderJson, "items")) {
        for (const auto &element : *items) {
            if (!element.is_object())
                continue;
            const RestaurantMenuItem *item = draftMenuItem(element, catalogue);
            if (!item)
                continue;
            const QString quantityText = JsonReader::text(JsonReader::get(element, "quantity"), QStringLiteral("1"));
            const qint64 quantity = JsonReader::parseInteger(quantityText).value_or(1);
            const auto note = JsonReader::text(JsonReader::get(element, "note"));

            RestaurantCartItem line;
            line.menuItem = *item;
            line.selectedVariation = draftVariation(element, *item);
            line.modifiers = draftModifiers(element, *item);
            addDraftLine(lines, line, quantity, note);
        }
    }
    return lines;
}

// The order type a draft names, none when it names none of the three.
std::optional<OrderType> draftOrderType(const Json &orderJson)
{
    const QString type = JsonReader::text(JsonReader::get(orderJson, "order_type"), QString()).toLower();
    if (type == QLatin1String("dine_in"))
        return OrderType::dineIn;
    if (type == QLatin1String("takeaway"))
        return OrderType::takeaway;
    if (type == QLatin1String("delivery"))
        return OrderType::delivery;
    return std::nullopt;
}

// The floor table with this id, none when no table has it.
std::optional<RestaurantTable> tableWithId(const QList<RestaurantTable> &tables, const QString &wanted)
{
    for (const auto &table : tables) {
        if (table.id == wanted)
            return table;
    }
    return std::nullopt;
}

// The draft's guest as read, with the phone the record gives beside it.
RestaurantOrder draftGuest(const Json &orderJson)
{
    RestaurantOrder asRead = RestaurantOrder::fromJson(orderJson);
    if (!asRead.customerPhone || asRead.customerPhone->isEmpty())
        asRead.customerPhone = JsonReader::text(JsonReader::get(orderJson, "customer_phone"));
    return asRead;
}

// The id of the draft's guest ("customer_id", else the id of "customer"),
// none when it names none.
std::optional<QString> draftCustomerId(const Json &orderJson)
{
    std::optional<QString> customerId;
    const Json *idValue = JsonReader::get(orderJson, "customer_id");
    if (!idValue || idValue->is_null())
        if (const Json *customer = JsonReader::object(orderJson, "customer"))
            idValue = JsonReader::get(*customer, "id");
    if (const auto id = JsonReader::integerParsed(idValue); id && *id > 0)
        customerId = QString::number(*id);
    return customerId;
}

} // namespace

QCoro::Task<Result<CartRefusal>> PosStore::loadDraftOrder(qint64 draftId)
{
    // The cart in hand may be on its way (or another draft loading).
    if (isSubmittingOrder.value())
        co_return CartRefusal::submitting;
    if (_cartLocked())
        co_return CartRefusal::locked;
    if (!Get::find<RestaurantApiService>()) {
        isSubmittingOrder = false;
        co_return ApiError{.kind = ApiErrorKind::network}; // nothing to send it with
    }
    const Result<bool> loaded = co_await ctl::load<bool>(
        _context, ApiLoad::draftOrder, {.flag = &isSubmittingOrder, .speaks = false},
        {.send = [draftId](RestaurantApiService &api) { return api.getPosOrderDetails(draftId); },
         .store = [this, draftId](const Json &reply) {
             const Json *orderJson = JsonReader::object(reply, "order");
             // A draft that was sent since the list was loaded is a running order:
             // resuming it would send its lines a second time.
             if (const QString status = draftStatus(*orderJson); !status.isEmpty() && status != QLatin1String("draft")) {
                 draftSent.announce(draftId);
                 return false;
             }

             PropertyUpdateGroup group;
             clearCart();
             // The cart is the draft's now, not a reopened order's.
             editingOrder = std::nullopt;
             originalOrderItems.clear();
             draftOrderId = int(draftId);
             cartItems = draftLines(*orderJson, menuItems.value());

             if (const auto type = draftOrderType(*orderJson)) {
                 orderType = *type;
                 if (*type == OrderType::dineIn) {
                     if (const Json *tableId = JsonReader::get(*orderJson, "table_id"))
                         selectedTable = tableWithId(_floorTables, JsonReader::textForm(*tableId));
                 }
             }
             // The draft's guest (the walk-in guest when it names none).
             const RestaurantOrder asRead = draftGuest(*orderJson);
             takeCustomerOf(asRead, draftCustomerId(*orderJson));
             return true;
         }});
    if (!loaded)
        co_return loaded.error();
    if (!*loaded) // sent since the list was loaded
        co_return ApiError{.kind = ApiErrorKind::refused, .message = QStringLiteral("This order was already sent")};
    co_return CartRefusal::none;
}

QCoro::Task<Result<Done>> PosStore::deleteDraftOrder(qint64 draftId)
{
    auto *client = Get::find<RestaurantApiService>();
    if (!client)
        co_return ApiError{.kind = ApiErrorKind::network}; // nothing to send it with
    const ctl::SessionScope scope(_context);
    const Result<Json> deleted = co_await api::deleteOrder(*client, draftId, WriteIntent{});
    if (!scope.current())
        co_return ApiError{.kind = ApiErrorKind::dropped}; // the draft list now shown is another session's
    if (!deleted)
        co_return deleted.error();
    draftDeleted.announce(draftId);
    co_return Done{};
}

QCoro::Task<Result<Json>> PosStore::fetchOrderDetailApi(qint64 orderId)
{
    try {
        co_await _context.readyService();
        const Json reply = co_await _context.client().getOrderDetails(orderId);
        if (const Json *order = orderOfDetailReply(reply))
            co_return *order;
        const bool ok = ctl::isTrue(reply, "status") || ctl::isTrue(reply, "success");
        if (ok && (hasKey(reply, "id") || hasKey(reply, "order_number") || hasKey(reply, "items")))
            co_return reply;
        if (hasKey(reply, "id") && (hasKey(reply, "order_number") || hasKey(reply, "items")))
            co_return reply;
    } catch (const std::exception &error) {
        const QString text = QString::fromUtf8(error.what());
        qWarning().noquote() << "Error fetching order detail: " + text;
        co_return ApiError{.kind = ApiErrorKind::network, .message = text};
    }
    // The register's order route did not answer with the order: the POS's may.
    try {
        const Json reply = co_await _context.client().getPosOrderDetails(orderId);
        if (const Json *order = orderOfDetailReply(reply))
            co_return *order;
        if (ctl::isTrue(reply, "status") || ctl::isTrue(reply, "success"))
            co_return reply;
        ApiError failure = api::loadFailure(reply, QString());
        failure.message = failure.backendMessage.isEmpty() ? QStringLiteral("The order's details could not be loaded.")
                                                           : failure.backendMessage;
        co_return failure;
    } catch (const std::exception &error) {
        co_return ApiError{.kind = ApiErrorKind::network, .message = QString::fromUtf8(error.what())};
    }
}

QCoro::Task<Result<Json>> PosStore::fetchOrderCancelReasonsApi()
{
    try {
        co_await _context.readyService();
        co_return co_await api::orderCancelReasons(_context.client());
    } catch (const std::exception &error) {
        const QString text = QString::fromUtf8(error.what());
        qWarning().noquote() << "Error fetching cancel reasons: " + text;
        co_return ApiError{.kind = ApiErrorKind::network, .message = text};
    }
}

QCoro::Task<Result<QString>> PosStore::sendWhatsAppBillLiveApi(qint64 orderId)
{
    co_return ctl::replyMessage(co_await ctl::write(
        _context, ApiOperation::sendWhatsAppBill, WriteIntent{},
        {.send = [orderId](RestaurantApiService &client,
                           WriteIntent intent) { return api::sendWhatsAppBill(client, orderId, intent); }}));
}

} // namespace dinevo
