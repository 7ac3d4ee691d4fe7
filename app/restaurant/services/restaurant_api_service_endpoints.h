#pragma once
// Small shared pieces of the endpoint files (restaurant_api_service_<area>.cpp):
// reply tests, record list reading and body building. Included by .cpp files
// only (it pulls in the full JSON header).

#include "platform/json.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/models/json_value.h"
#include "restaurant/services/restaurant_api_service.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

namespace dinevo::endpoint {

inline std::string str(const QString &text)
{
    return text.toStdString();
}

// Appends key = value trimmed, when that is not empty.
inline void addTrimmed(QueryParams &query, const QString &key, const QString &value)
{
    const QString trimmed = value.trimmed();
    if (!trimmed.isEmpty())
        query.append({key, trimmed});
}

// The reply's key is the JSON boolean true.
inline bool isTrue(const Json &reply, std::string_view key)
{
    return JsonReader::isTrue(JsonReader::get(reply, key));
}

inline bool statusTrue(const Json &reply)
{
    return isTrue(reply, "status");
}

// "/api/v1/<base>/<segment>": the segment percent-encoded as one path segment.
inline QString path(const QString &base, const QString &segment)
{
    return base + QLatin1Char('/') + RestaurantApiService::pathSegment(segment);
}

inline QString path(const QString &base, qint64 id)
{
    return base + QLatin1Char('/') + RestaurantApiService::pathSegment(id);
}

inline QString path(const QString &base, const JsonValue &id)
{
    return path(base, id.toString());
}

// Reads every element of a JSON array with T::fromJson; an element that is
// not an object throws ModelReadError (as do the readers' own mismatches).
template <class T> QList<T> readRecords(const Json &array)
{
    QList<T> out;
    if (!array.is_array())
        return out;
    out.reserve(qsizetype(array.size()));
    for (const Json &element : array)
        out.append(T::fromJson(JsonReader::requireObject(element, "list element")));
    return out;
}

} // namespace dinevo::endpoint
