// Reading a reply and logging the exchange: the result map built from the
// reply's body (a refusal stays a refusal whatever the body says), and the
// request and response log lines, with passwords, tokens and other secrets
// kept out.
#include "restaurant/services/restaurant_api_service.h"

#include <QDebug>

#include <nlohmann/json.hpp>

namespace dinevo {

namespace {

constexpr int kLogCut = 500;

QString fromStd(const std::string &s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

std::string dumpJson(const Json &value)
{
    return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

bool isMapWithEntries(const Json &value)
{
    return value.is_object() && !value.empty();
}

} // namespace

Json RestaurantApiService::decodeReply(const ApiHttpReply &reply, ReplyBody *read)
{
    ReplyBody ignored;
    ReplyBody &body = read ? *read : ignored;
    Json decoded = reply.json();
    if (!decoded.is_discarded()) {
        body = decoded.is_object() ? ReplyBody::object : ReplyBody::otherJson;
        if (decoded.is_object()) {
            // A refusal is a refusal whatever the body claims.
            if (!reply.isSuccess()) {
                decoded["status"] = false;
                if (decoded.contains("success"))
                    decoded["success"] = false;
            }
            return decoded;
        }
        Json out = Json::object();
        out["status"] = reply.isSuccess();
        out["data"] = std::move(decoded);
        return out;
    }
    const bool empty = reply.text.trimmed().isEmpty();
    body = empty ? ReplyBody::empty : ReplyBody::unreadable;
    Json out = Json::object();
    out["status"] = reply.isSuccess() && empty;
    if (reply.isSuccess() && !empty)
        out["message"] = QStringLiteral("Unreadable reply from the server (HTTP %1)").arg(reply.statusCode).toStdString();
    else
        out["message"] = QStringLiteral("HTTP %1: %2").arg(reply.statusCode).arg(reply.reasonPhrase).toStdString();
    out["body"] = reply.text.toStdString();
    return out;
}

Json RestaurantApiService::_processResponse(const QString &method, const QString &url, const ApiHttpReply &reply,
                                            bool logReply, ReplyBody *read) const
{
    if (!reply.received || !reply.textDecoded)
        return failedReply(QStringLiteral("Connection error: "), reply);
    if (logReply)
        _logResponse(method, url, reply.statusCode, reply.text);
    return decodeReply(reply, read);
}

bool RestaurantApiService::carriesPassword(const Json &value)
{
    if (value.is_object()) {
        for (const auto &[key, inner] : value.items()) {
            if (QString::fromStdString(key).contains(QLatin1String("password"), Qt::CaseInsensitive))
                return true;
            if (carriesPassword(inner))
                return true;
        }
    } else if (value.is_array()) {
        for (const auto &inner : value)
            if (carriesPassword(inner))
                return true;
    }
    return false;
}

QString RestaurantApiService::displayText(const Json &value)
{
    if (value.is_string())
        return fromStd(value.get<std::string>());
    if (value.is_object()) {
        QStringList parts;
        for (const auto &[key, inner] : value.items())
            parts.append(fromStd(key) + QStringLiteral(": ") + displayText(inner));
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    if (value.is_array()) {
        QStringList parts;
        for (const auto &inner : value)
            parts.append(displayText(inner));
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    return fromStd(dumpJson(value));
}

QString RestaurantApiService::truncatedForLog(const QString &text)
{
    if (text.size() <= kLogCut)
        return text;
    return text.left(kLogCut) + QStringLiteral("... [truncated %1 bytes]").arg(text.size());
}

void RestaurantApiService::_logRequest(const QString &method, const QString &url)
{
    qDebug().noquote() << QStringLiteral("🌐 [API REQUEST] ") + method + QLatin1Char(' ') + url;
}

void RestaurantApiService::_logRequest(const QString &method, const QString &url, const Json &body)
{
    _logRequest(method, url);
    if (isMapWithEntries(body) && !carriesPassword(body))
        qDebug().noquote() << QStringLiteral("📤 [API BODY] ") + displayText(body);
}

namespace {

// Whether a text names a key whose value never reaches the log.
bool namesSecretKey(QStringView text)
{
    return text.contains(QLatin1String("\"qr\""), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("token"), Qt::CaseInsensitive);
}

} // namespace

void RestaurantApiService::_logResponse(const QString &method, const QString &url, int statusCode,
                                        const QString &text)
{
    qDebug().noquote() << QStringLiteral("🌐 [API RESPONSE URL] ") + method + QLatin1Char(' ') + url;
    qDebug().noquote() << QStringLiteral("🏷️ [STATUS CODE] ") + QString::number(statusCode);
    // A secret's value follows its key, so a long reply whose logged part names
    // no secret key is logged as it is; only the others are read and redacted.
    const bool plain = text.size() > kLogCut && !namesSecretKey(QStringView(text).left(kLogCut));
    qDebug().noquote() << QStringLiteral("📦 [RESPONSE] ") + truncatedForLog(plain ? text : redactedForLog(text));
}

namespace {

// Keys whose values never reach the log: tokens of any kind and the
// WhatsApp pairing code, with which anyone could link a device.
bool isSecretKey(const std::string &key)
{
    const QString k = QString::fromStdString(key).toLower();
    return k == QLatin1String("qr") || k.contains(QLatin1String("token"));
}

bool redactSecrets(Json &value)
{
    bool changed = false;
    if (value.is_object()) {
        for (auto &[key, inner] : value.items()) {
            if (isSecretKey(key) && !inner.is_null()) {
                inner = "[redacted]";
                changed = true;
            } else {
                changed = redactSecrets(inner) || changed;
            }
        }
    } else if (value.is_array()) {
        for (auto &inner : value)
            changed = redactSecrets(inner) || changed;
    }
    return changed;
}

} // namespace

QString RestaurantApiService::redactedForLog(const QString &text)
{
    if (!namesSecretKey(text))
        return text;
    Json value = parseJson(text.toStdString());
    if (value.is_discarded() || !redactSecrets(value))
        return text;
    return fromStd(dumpJson(value));
}

} // namespace dinevo
