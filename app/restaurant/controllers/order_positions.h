#pragma once
// Where each order of a list stands, by its order keys (PosStore::OrderKey):
// the POS reads its running orders with it, the kitchen merges them into its
// order list. Private to app/restaurant/controllers.

#include "restaurant/controllers/stores/pos_store.h"

#include <QHash>
#include <QString>

namespace dinevo::ctl {

// Where each order of a list stands, by every key it has: an order sharing a
// key with one held is that order. A busy day's lists are looked up key by
// key instead of compared pair by pair.
class OrderPositions {
public:
    // The first position holding an order that shares a key with key, or -1.
    qsizetype find(const PosStore::OrderKey &key) const
    {
        qsizetype first = -1;
        if (key.isNone)
            return first;
        for (const QString &k : key.keys)
            if (auto it = _at.constFind(k); it != _at.constEnd() && (first < 0 || it.value() < first))
                first = it.value();
        return first;
    }
    void add(const PosStore::OrderKey &key, qsizetype position)
    {
        if (key.isNone)
            return;
        for (const QString &k : key.keys)
            if (!_at.contains(k))
                _at.insert(k, position);
    }

private:
    QHash<QString, qsizetype> _at;
};

} // namespace dinevo::ctl
