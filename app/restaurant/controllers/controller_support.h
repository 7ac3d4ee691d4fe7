#pragma once
// Small shared steps of the controller's live-service files: reading reply
// keys, converting JSON to the QVariant maps the state holds, and the
// developer console. Private to app/restaurant/controllers.

#include "platform/json.h"
#include "restaurant/models/json_reader.h"

#include <nlohmann/json.hpp>

#include <QList>
#include <QProperty>
#include <QString>
#include <QVariant>
#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <optional>

namespace dinevo {
class RestaurantApiService;
class StoreContext;
} // namespace dinevo

namespace dinevo::ctl {

// The backend client, created and registered first when needed: the one
// guard every operation goes through before it sends. When the client cannot
// be made (its stored session cannot be read), `failed` gets the error's text
// and the answer is nullptr.
QCoro::Task<RestaurantApiService *> readyApi(const StoreContext &context,
                                             std::function<void(const QString &error)> failed);
// The same, with the usual failure: the console line "❌ [<label>] <error>"
// (none when label is empty).
QCoro::Task<RestaurantApiService *> readyApi(const StoreContext &context, QString label);

// reply[key] is the JSON true exactly (1, "1" or "true" do not count).
bool isTrue(const Json &reply, const char *key);
// reply[key] is the JSON false exactly.
bool isFalse(const Json &reply, const char *key);
bool isList(const Json &reply, const char *key);
bool isObject(const Json &reply, const char *key);
// The value under key when present and not null.
const Json *value(const Json &reply, const char *key);
// The text form of reply[key] when it holds a value (not missing, not null).
std::optional<QString> textOf(const Json &reply, const char *key);
// The text form of reply[key] when present and not empty, else fallback.
QString textOr(const Json &reply, const char *key, const QString &fallback);
// "message" as text, else "error" as text, else fallback.
QString messageOrError(const Json &reply, const QString &fallback);

// JSON to QVariant: integers as qlonglong, reals as double, objects as
// QVariantMap, arrays as QVariantList, null as an invalid QVariant.
QVariant toVariant(const Json &value);
QVariantMap toVariantMap(const Json &object);

// The text of a caught exception.
QString errorText(const std::exception &error);

// Empties an observable value (a plain `= {}` is ambiguous for QProperty).
template <class T> void clear(QProperty<T> &property)
{
    property.setValue(T{});
}

// Tells the observers of an observable value that it changed, also when the
// value compares equal (an element changed in place and put back as it was).
template <class T> void signal(QProperty<T> &property)
{
    property.bindingData().notifyObservers(&property);
}

// Writes value, and signals the observers even when it compares equal.
template <class T> void setAndSignal(QProperty<T> &property, const T &value)
{
    if (property.value() == value)
        signal(property);
    else
        property.setValue(value);
}

// One developer console line, as written.
void log(const QString &line);
// One developer console line, as a warning.
void warn(const QString &line);

// Every element of array that is a JSON object, read with T::fromJson, in
// order; other elements are skipped. A reader's ModelReadError propagates.
template <class T> QList<T> readObjects(const Json &array)
{
    QList<T> out;
    if (!array.is_array())
        return out;
    // Room for every record at once: a record that grew the list would
    // copy the ones already read (1,000 bookings: a fifth of their reading).
    out.reserve(qsizetype(array.size()));
    for (const auto &element : array)
        if (element.is_object())
            out.append(T::fromJson(element));
    return out;
}

} // namespace dinevo::ctl
