#pragma once
// Reading a key that must hold a list of records. For the models' .cpp files
// (it pulls in the full JSON header).

#include "restaurant/models/json_reader.h"

#include <nlohmann/json.hpp>

#include <QList>

#include <string_view>

namespace dinevo {

// Every element of the array under key, read with T::fromJson; empty when the
// key is missing. ModelReadError when the key holds something other than an
// array, or an element is not an object.
template <class T> QList<T> readRecordList(const Json &json, std::string_view key)
{
    QList<T> out;
    if (const Json *list = JsonReader::arrayStrict(json, key)) {
        out.reserve(qsizetype(list->size()));
        for (const Json &element : *list)
            out.append(T::fromJson(JsonReader::requireObject(element, key)));
    }
    return out;
}

} // namespace dinevo
