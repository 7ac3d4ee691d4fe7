#include "restaurant/services/restaurant_api_service.h"

#include "platform/app_settings.h"
#include "platform/get.h"
#include "restaurant/services/restaurant_api_service_multipart.h"
#include "restaurant/services/secure_credential_store.h"

#include <QDebug>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <qcoro/qcorosignal.h>

#include <nlohmann/json.hpp>

#include <stdexcept>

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

// The charset parameter of a Content-Type value, empty when none.
QByteArray charsetOf(const QByteArray &contentType)
{
    const QList<QByteArray> params = contentType.split(';');
    for (int i = 1; i < params.size(); ++i) {
        const QByteArray p = params.at(i).trimmed();
        if (p.toLower().startsWith("charset=")) {
            QByteArray value = p.mid(8).trimmed();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

int defaultPort(const QString &scheme)
{
    if (scheme == QLatin1String("https"))
        return 443;
    if (scheme == QLatin1String("http"))
        return 80;
    return -1;
}

bool isMapWithEntries(const Json &value)
{
    return value.is_object() && !value.empty();
}

} // namespace

// ---------------------------------------------------------------------------

QList<QByteArray> ApiHttpReply::headerValues(const QByteArray &name) const
{
    QList<QByteArray> out;
    const QByteArray wanted = name.toLower();
    for (const auto &[key, value] : headers)
        if (key.toLower() == wanted)
            out.append(value);
    return out;
}

RestaurantApiService::RestaurantApiService(std::shared_ptr<SecureCredentialStore> store, QObject *parent)
    : QObject(parent), _network(new QNetworkAccessManager(this)),
      _credentialStore(store ? std::move(store) : SecureCredentialStore::shared())
{
    // Cookies are handled by the password-reset flow itself, never by a jar.
    _network->setCookieJar(nullptr);
    _network->setAutoDeleteReplies(false);
}

RestaurantApiService::~RestaurantApiService() = default;

RestaurantApiService *RestaurantApiService::to()
{
    return Get::find<RestaurantApiService>();
}

QString RestaurantApiService::baseUrl()
{
    return AppSettings::backendBaseUrl();
}

QString RestaurantApiService::pathSegment(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString RestaurantApiService::pathSegment(qint64 id)
{
    return QString::number(id);
}

QString RestaurantApiService::formEncode(const QString &value)
{
    QString out;
    const QByteArray utf8 = value.toUtf8();
    static const char hex[] = "0123456789ABCDEF";
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
            || c == '_' || c == '~') {
            out += QLatin1Char(char(c));
        } else if (c == ' ') {
            out += QLatin1Char('+');
        } else {
            out += QLatin1Char('%');
            out += QLatin1Char(hex[c >> 4]);
            out += QLatin1Char(hex[c & 0xF]);
        }
    }
    return out;
}

QString RestaurantApiService::buildUrl(const QString &endpoint, const QueryParams &queryParams)
{
    QString url = endpoint.startsWith(QLatin1String("http")) ? endpoint : baseUrl() + endpoint;
    if (queryParams.isEmpty())
        return url;
    qsizetype cut = url.indexOf(QLatin1Char('?'));
    if (cut < 0)
        cut = url.indexOf(QLatin1Char('#'));
    if (cut >= 0)
        url.truncate(cut);
    QStringList pairs;
    pairs.reserve(queryParams.size());
    for (const auto &[key, value] : queryParams)
        pairs.append(formEncode(key) + QLatin1Char('=') + formEncode(value));
    return url + QLatin1Char('?') + pairs.join(QLatin1Char('&'));
}

bool RestaurantApiService::isBackendOrigin(const QUrl &url)
{
    const QUrl base(baseUrl());
    if (!base.isValid() || !url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != base.scheme().toLower())
        return false;
    if (url.host().toLower() != base.host().toLower())
        return false;
    return url.port(defaultPort(scheme)) == base.port(defaultPort(scheme));
}

QString RestaurantApiService::multipartFileName(const QString &fileName, const QString &filePath)
{
    QString name = fileName;
    if (name.isEmpty() && !filePath.isEmpty()) {
        name = filePath.mid(filePath.lastIndexOf(QLatin1Char('/')) + 1);
        name = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
    }
    if (name.isEmpty())
        name = QStringLiteral("item_image.jpg");
    if (!name.contains(QLatin1Char('.')))
        name += QStringLiteral(".jpg");
    return name;
}

QByteArray RestaurantApiService::multipartContentType(const QString &fileName)
{
    const QString ext = fileName.mid(fileName.lastIndexOf(QLatin1Char('.')) + 1).toLower();
    if (ext == QLatin1String("csv"))
        return "text/csv";
    if (ext == QLatin1String("xlsx"))
        return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    if (ext == QLatin1String("xls"))
        return "application/vnd.ms-excel";
    return multipart::pictureContentType(ext);
}

QString RestaurantApiService::bearerToken() const
{
    return token.value_or(QString());
}

bool RestaurantApiService::isAuthenticated() const
{
    return token.has_value() && !token->isEmpty();
}

// ---- headers, sending --------------------------------------------------------

HttpHeaders RestaurantApiService::_buildHeaders(const QUrl &url, bool json) const
{
    HttpHeaders headers;
    headers.emplaceBack("Accept", "application/json");
    if (json)
        headers.emplaceBack("Content-Type", "application/json");
    // The token goes only to the backend's own scheme, host and port.
    if (isAuthenticated() && isBackendOrigin(url))
        headers.emplaceBack("Authorization", "Bearer " + token->toUtf8());
    return headers;
}

namespace {

QCoro::Task<ApiHttpReply> collectReply(QNetworkReply *rawReply)
{
    QPointer<QNetworkReply> reply(rawReply);
    if (!reply->isFinished())
        co_await qCoro(rawReply, &QNetworkReply::finished);
    ApiHttpReply out;
    if (!reply) {
        out.error = QStringLiteral("request aborted");
        co_return out;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        out.error = reply->errorString();
        reply->deleteLater();
        co_return out;
    }
    out.received = true;
    out.statusCode = status.toInt();
    out.reasonPhrase = QString::fromUtf8(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
    out.body = reply->readAll();
    for (const auto &pair : reply->rawHeaderPairs())
        out.headers.emplaceBack(pair.first, pair.second);
    if (reply->error() != QNetworkReply::NoError && out.statusCode < 400) {
        // A reply that started and then broke off (dropped connection).
        out.received = false;
        out.error = reply->errorString();
        reply->deleteLater();
        co_return out;
    }
    reply->deleteLater();

    const QByteArray charset = charsetOf(out.headerValues("Content-Type").value(0));
    if (charset.isEmpty()) {
        out.text = QString::fromUtf8(out.body);
    } else {
        QStringDecoder decoder(charset.constData());
        if (!decoder.isValid()) {
            out.textDecoded = false;
            out.error = QStringLiteral("Unsupported charset: ") + QString::fromLatin1(charset);
        } else {
            out.text = decoder.decode(out.body);
            if (decoder.hasError()) {
                out.textDecoded = false;
                out.error = QStringLiteral("Invalid ") + QString::fromLatin1(charset) + QStringLiteral(" in the reply");
            }
        }
    }
    co_return out;
}

void applyHeaders(QNetworkRequest &request, const HttpHeaders &headers)
{
    bool carriesToken = false;
    for (const auto &[key, value] : headers) {
        request.setRawHeader(key, value);
        if (key.compare("Authorization", Qt::CaseInsensitive) == 0)
            carriesToken = true;
    }
    // A redirect never carries the token to another origin.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         carriesToken ? QNetworkRequest::SameOriginRedirectPolicy
                                      : QNetworkRequest::NoLessSafeRedirectPolicy);
}

} // namespace

QCoro::Task<ApiHttpReply> RestaurantApiService::_send(QByteArray method, QUrl url, HttpHeaders headers,
                                                     std::optional<QByteArray> body)
{
    if (!url.isValid()) {
        ApiHttpReply failed;
        failed.error = QStringLiteral("Invalid URL: ") + url.toString();
        co_return failed;
    }
    QNetworkRequest request(url);
    applyHeaders(request, headers);
    QNetworkReply *reply = body ? _network->sendCustomRequest(request, method, *body)
                                : _network->sendCustomRequest(request, method);
    co_return co_await collectReply(reply);
}

QCoro::Task<ApiHttpReply> RestaurantApiService::_sendMultipart(QUrl url, HttpHeaders headers,
                                                              QHttpMultiPart *multiPart)
{
    if (!url.isValid()) {
        delete multiPart;
        ApiHttpReply failed;
        failed.error = QStringLiteral("Invalid URL: ") + url.toString();
        co_return failed;
    }
    QNetworkRequest request(url);
    applyHeaders(request, headers);
    QNetworkReply *reply = _network->post(request, multiPart);
    multiPart->setParent(reply);
    co_return co_await collectReply(reply);
}

// ---- decoding, logging -------------------------------------------------------

Json RestaurantApiService::connectionError(const QString &prefix, const QString &error)
{
    Json out = Json::object();
    out["status"] = false;
    out["message"] = (prefix + error).toStdString();
    return out;
}

Json RestaurantApiService::decodeReply(const ApiHttpReply &reply)
{
    const std::string text = reply.text.toStdString();
    Json decoded = Json::parse(text, nullptr, false);
    if (!decoded.is_discarded()) {
        if (decoded.is_object())
            return decoded;
        Json out = Json::object();
        out["status"] = reply.isSuccess();
        out["data"] = std::move(decoded);
        return out;
    }
    Json out = Json::object();
    out["status"] = reply.isSuccess();
    out["message"] = QStringLiteral("HTTP %1: %2").arg(reply.statusCode).arg(reply.reasonPhrase).toStdString();
    out["body"] = text;
    return out;
}

Json RestaurantApiService::_processResponse(const QString &method, const QString &url, const ApiHttpReply &reply,
                                            bool logReply) const
{
    if (!reply.received || !reply.textDecoded)
        return connectionError(QStringLiteral("Connection error: "), reply.error);
    if (logReply)
        _logResponse(method, url, reply.statusCode, reply.text);
    return decodeReply(reply);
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

void RestaurantApiService::_logResponse(const QString &method, const QString &url, int statusCode,
                                        const QString &text)
{
    qDebug().noquote() << QStringLiteral("🌐 [API RESPONSE URL] ") + method + QLatin1Char(' ') + url;
    qDebug().noquote() << QStringLiteral("🏷️ [STATUS CODE] ") + QString::number(statusCode);
    qDebug().noquote() << QStringLiteral("📦 [RESPONSE] ") + truncatedForLog(text);
}

// ---- request operations --------------------------------------------------------

QCoro::Task<Json> RestaurantApiService::_jsonRequest(QByteArray method, QString endpoint, std::optional<Json> body,
                                                     QueryParams queryParams)
{
    const QString urlText = buildUrl(endpoint, queryParams);
    const QUrl url(urlText);
    const HttpHeaders headers = _buildHeaders(url);
    const QString word = QString::fromLatin1(method);
    try {
        const QString shown = url.isValid() ? url.toString(QUrl::FullyEncoded) : urlText;
        if (body)
            _logRequest(word, shown, *body);
        else
            _logRequest(word, shown);
        std::optional<QByteArray> payload;
        if (body)
            payload = QByteArray::fromStdString(dumpJson(*body));
        const ApiHttpReply reply = co_await _send(method, url, headers, std::move(payload));
        if (!reply.received || !reply.textDecoded)
            co_return connectionError(QStringLiteral("Connection error: "), reply.error);
        co_return _processResponse(word, shown, reply);
    } catch (const std::exception &e) {
        co_return connectionError(QStringLiteral("Connection error: "), QString::fromUtf8(e.what()));
    }
}

QCoro::Task<Json> RestaurantApiService::get(QString endpoint, QueryParams queryParams)
{
    co_return co_await _jsonRequest("GET", std::move(endpoint), std::nullopt, std::move(queryParams));
}

QCoro::Task<Json> RestaurantApiService::post(QString endpoint)
{
    co_return co_await _jsonRequest("POST", std::move(endpoint), std::nullopt, {});
}

QCoro::Task<Json> RestaurantApiService::post(QString endpoint, Json body)
{
    co_return co_await _jsonRequest("POST", std::move(endpoint), std::move(body), {});
}

QCoro::Task<Json> RestaurantApiService::put(QString endpoint, Json body)
{
    co_return co_await _jsonRequest("PUT", std::move(endpoint), std::move(body), {});
}

QCoro::Task<Json> RestaurantApiService::deleteRequest(QString endpoint)
{
    co_return co_await _jsonRequest("DELETE", std::move(endpoint), std::nullopt, {});
}

QCoro::Task<Json> RestaurantApiService::patch(QString endpoint)
{
    co_return co_await _jsonRequest("PATCH", std::move(endpoint), std::nullopt, {});
}

QCoro::Task<Json> RestaurantApiService::patch(QString endpoint, Json body)
{
    co_return co_await _jsonRequest("PATCH", std::move(endpoint), std::move(body), {});
}

QCoro::Task<Json> RestaurantApiService::postMultipart(QString endpoint, MultipartUpload upload, QString failurePrefix)
{
    // The file part is prepared first: an unreadable file reaches the caller.
    auto multiPart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    Json fieldsShown = Json::object();
    for (const auto &[key, value] : upload.fields) {
        multipart::appendTextPart(*multiPart, key, value);
        fieldsShown[key.toStdString()] = value.toStdString();
    }
    QStringList filesShown;
    const bool hasBytes = !upload.fileBytes.isEmpty();
    const bool hasPath = !upload.filePath.isEmpty();
    if (!upload.fileField.isEmpty() && (hasBytes || hasPath)) {
        const QString name = multipartFileName(upload.fileName, upload.filePath);
        const QByteArray contentType = multipartContentType(name);
        const qint64 length =
            hasBytes ? multipart::appendBytesPart(*multiPart, upload.fileField, name, contentType, upload.fileBytes)
                     : multipart::appendFilePart(*multiPart, upload.fileField, name, contentType, upload.filePath);
        filesShown.append(QStringLiteral("%1: %2 (%3 bytes)").arg(upload.fileField, name).arg(length));
    }

    QStringList partLines;
    if (!carriesPassword(fieldsShown))
        partLines << QStringLiteral("📤 [API MULTIPART FIELDS] ") + displayText(fieldsShown);
    partLines << QStringLiteral("📤 [API MULTIPART FILES] [") + filesShown.join(QStringLiteral(", ")) + QLatin1Char(']');
    co_return co_await multipart::post(*this, buildUrl(endpoint), std::move(multiPart), partLines, failurePrefix);
}

} // namespace dinevo
