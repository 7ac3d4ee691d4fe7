/*
 * Reads fields from backend replies, converts JSON trees into QVariant values and hands out the
 * API client once it is ready. The field readers mostly delegate to JsonReader, so lookup rules
 * stay in one place. The two conversion functions call each other to follow nested data, and both
 * readyApi forms report a failure through a callback and then return null.
 */
#include "restaurant/controllers/controller_support.h"

#include "restaurant/controllers/store_context.h"
#include "restaurant/services/restaurant_api_service.h"

#include <QDebug>

namespace dinevo::ctl {

bool isTrue(const Json &reply, const char *key)
{
    return JsonReader::isTrue(JsonReader::get(reply, key));
}

bool isFalse(const Json &reply, const char *key)
{
    return JsonReader::isFalse(JsonReader::get(reply, key));
}

bool isList(const Json &reply, const char *key)
{
    // The order matters: at() throws on a missing key or a non-object, so both are ruled out
    // first.
    return reply.is_object() && reply.contains(key) && reply.at(key).is_array();
}

bool isObject(const Json &reply, const char *key)
{
    return JsonReader::object(reply, key) != nullptr;
}

const Json *value(const Json &reply, const char *key)
{
    return JsonReader::get(reply, key);
}

std::optional<QString> textOf(const Json &reply, const char *key)
{
    return JsonReader::text(JsonReader::get(reply, key));
}

QString textOr(const Json &reply, const char *key, const QString &fallback)
{
    auto text = JsonReader::nonEmptyText(JsonReader::get(reply, key));
    return text ? *text : fallback;
}

QString messageOrError(const Json &reply, const QString &fallback)
{
    // Unlike textOr, this accepts an empty text, so an empty "message" still wins over "error".
    if (auto message = textOf(reply, "message"))
        return *message;
    if (auto error = textOf(reply, "error"))
        return *error;
    return fallback;
}

QVariant toVariant(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        return {};
    case Json::value_t::boolean:
        return value.get<bool>();
    case Json::value_t::number_integer:
        return QVariant::fromValue<qlonglong>(value.get<qint64>());
    case Json::value_t::number_unsigned:
        // The JSON parser stores non-negative integers as unsigned, so a parsed 5 arrives here as
        // qulonglong while -5 becomes qlonglong. Code that tests the variant's type must accept
        // both.
        return QVariant::fromValue<qulonglong>(value.get<quint64>());
    case Json::value_t::number_float:
        return value.get<double>();
    case Json::value_t::string:
        return QString::fromStdString(value.get<std::string>());
    case Json::value_t::array: {
        QVariantList list;
        for (const auto &element : value)
            list.append(toVariant(element));
        return list;
    }
    case Json::value_t::object:
        return toVariantMap(value);
    case Json::value_t::binary:
        return {};
    }
    return {};
}

QVariantMap toVariantMap(const Json &object)
{
    QVariantMap map;
    // A non-object gives an empty map, the same result as an empty object.
    if (!object.is_object())
        return map;
    for (auto it = object.begin(); it != object.end(); ++it)
        map.insert(QString::fromStdString(it.key()), toVariant(it.value()));
    return map;
}

QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

void log(const QString &line)
{
    qDebug().noquote() << line;
}

void warn(const QString &line)
{
    qWarning().noquote() << line;
}

QCoro::Task<RestaurantApiService *> readyApi(const StoreContext &context,
                                             std::function<void(const QString &error)> failed)
{
    QString error;
    try {
        // The client is fetched only after this await completes. The context is held by reference,
        // so it must outlive the task.
        co_await context.readyService();
        co_return &context.client();
    } catch (const std::exception &e) {
        // The text is copied because the exception ends with this block, before the callback runs.
        error = errorText(e);
    }
    // Calling an empty std::function would throw.
    if (failed)
        failed(error);
    co_return nullptr;
}

QCoro::Task<RestaurantApiService *> readyApi(const StoreContext &context, QString label)
{
    // The lambda may capture label by reference because this coroutine's frame keeps it alive
    // during the await.
    co_return co_await readyApi(context, [&](const QString &error) {
        if (!label.isEmpty())
            log(QStringLiteral("❌ [%1] %2").arg(label, error));
    });
}

} // namespace dinevo::ctl
