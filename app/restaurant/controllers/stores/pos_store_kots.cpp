// The order key shared by the whole terminal: how orders, KOT cards, ids and
// order numbers are matched, and which KOT cards belong to a settled order.
#include "restaurant/controllers/stores/pos_store.h"

#include "restaurant/models/json_reader.h"

namespace dinevo {

// ---- order keys -------------------------------------------------------------

// Keys are typed: "id:" keys come from order ids, "no:" keys from order
// numbers, and only keys of one type meet. A free text may be either.
namespace {

void addTypedKeys(QStringList &keys, const char *type, const QString &value)
{
    const QString trimmed = value.trimmed().toLower();
    if (trimmed.isEmpty())
        return;
    const QString prefix = QLatin1String(type);
    const QString normalised = PosStore::normalizeOrderKey(trimmed);
    if (!normalised.isEmpty())
        keys.append(prefix + normalised);
    keys.append(prefix + QLatin1Char('=') + trimmed);
}

} // namespace

PosStore::OrderKey::OrderKey(const RestaurantOrder &order)
{
    addTypedKeys(keys, "id:", order.id);
    addTypedKeys(keys, "no:", order.orderNumber);
}

PosStore::OrderKey::OrderKey(const RestaurantKOT &kot)
{
    // A card is its order's: by the order id when it carries one, else by
    // the order number; never by its own ticket id or KOT number.
    if (kot.orderId && *kot.orderId > 0)
        addTypedKeys(keys, "id:", QString::number(*kot.orderId));
    else
        addTypedKeys(keys, "no:", kot.orderNumber);
}

PosStore::OrderKey::OrderKey(const QString &text)
{
    addTypedKeys(keys, "id:", text);
    addTypedKeys(keys, "no:", text);
}

PosStore::OrderKey::OrderKey(const char *text) : OrderKey(QString::fromUtf8(text)) {}

PosStore::OrderKey::OrderKey(qint64 number) : OrderKey(QString::number(number)) {}

PosStore::OrderKey::OrderKey(int number) : OrderKey(QString::number(number)) {}

PosStore::OrderKey::OrderKey(std::nullopt_t) : isNone(true) {}

QString PosStore::normalizeOrderKey(const QString &value)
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

QString PosStore::normalizeOrderKey(qint64 value)
{
    return normalizeOrderKey(QString::number(value));
}

QString PosStore::normalizeOrderKey(std::nullopt_t)
{
    return QStringLiteral("null");
}

bool PosStore::isSameOrder(const OrderKey &a, const OrderKey &b)
{
    if (a.isNone || b.isNone)
        return false;
    for (const auto &key : a.keys) {
        if (b.keys.contains(key))
            return true;
    }
    return false;
}

bool PosStore::_isSettledKotCard(const RestaurantKOT &card) const
{
    // A card is its order's by the order id it carries, else by its order
    // number; settled keys are typed the same way. A card tells no placed
    // time: while a running order listed under the same key is not the
    // settled one (it was placed at another time), the card is that order's.
    const bool byId = card.orderId && *card.orderId > 0;
    const QString key = byId ? settledIdKey(*card.orderId) : settledNumberKey(card.orderNumber);
    if (key.isEmpty() || !settledOrderKeys.value().contains(key))
        return false;
    if (!settledPlacedAt.contains(key))
        return true;
    const auto running = ongoingPosOrders.value();
    return std::none_of(running.begin(), running.end(), [&](const RestaurantOrder &order) {
        const auto id = JsonReader::parseInteger(order.id.trimmed());
        const bool listed = byId ? id && *id == *card.orderId : settledNumberKey(order.orderNumber) == key;
        return listed && !_isSettledOrder(order);
    });
}

} // namespace dinevo
