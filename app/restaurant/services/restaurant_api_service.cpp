// The backend client: its construction, the rules of its addresses (path
// segments, queries, the backend's origin, https), and the request operations
// every endpoint file sends through. Sending and collecting a reply lives in
// restaurant_api_service_transport.cpp, reading and logging it in
// restaurant_api_service_replies.cpp, the endpoints in
// restaurant_api_service_<area>.cpp.
#include "restaurant/services/restaurant_api_service.h"

#include "restaurant/services/api_operations.h"

#include "platform/app_settings.h"
#include "platform/get.h"
#include "restaurant/services/restaurant_api_service_multipart.h"
#include "restaurant/services/secure_credential_store.h"

#include <QNetworkAccessManager>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace dinevo {

namespace {


// Other schemes give -1, the value QUrl::port() itself uses for no port, so isBackendOrigin() can
// compare the ports of such URLs too.
int defaultPort(const QString &scheme)
{
    if (scheme == QLatin1String("https"))
        return 443;
    if (scheme == QLatin1String("http"))
        return 80;
    return -1;
}

} // namespace

// ---------------------------------------------------------------------------

QList<QByteArray> ApiHttpReply::headerValues(const QByteArray &name) const
{
    QList<QByteArray> out;
    // Header names have no fixed case, so both sides are lowered: "Set-Cookie" also finds
    // "set-cookie". Repeated headers each add a value; none gives an empty list.
    const QByteArray wanted = name.toLower();
    for (const auto &[key, value] : headers)
        if (key.toLower() == wanted)
            out.append(value);
    return out;
}

Json ApiHttpReply::json() const
{
    // Taken once; a copy of the reply that shares it reads a copy.
    const std::shared_ptr<Json> read = std::exchange(parsed, nullptr);
    // A second call on the same reply lands here too, because the first one emptied parsed; it
    // parses the text again.
    if (!read)
        return parseJson(text.toStdString());
    // The value is moved out only when no other copy of the reply still holds it; otherwise moving
    // would empty it for them.
    return read.use_count() == 1 ? std::move(*read) : *read;
}

RestaurantApiService::RestaurantApiService(std::shared_ptr<SecureCredentialStore> store, QObject *parent)
    : QObject(parent), _network(new QNetworkAccessManager(this)),
      _credentialStore(store ? std::move(store) : SecureCredentialStore::shared())
{
    // Cookies are handled by the password-reset flow itself, never by a jar.
    _network->setCookieJar(nullptr);
    // Finished replies stay alive until the code that reads them deletes them.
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
    // Percent-encoded text is plain ASCII, so the Latin-1 conversion loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString RestaurantApiService::pathSegment(qint64 id)
{
    return QString::number(id);
}

// Works on UTF-8 bytes, not characters, so one letter can become several escapes: "é" is C3 A9 and
// gives "%C3%A9".
QString RestaurantApiService::formEncode(const QString &value)
{
    QString out;
    const QByteArray utf8 = value.toUtf8();
    static const char hex[] = "0123456789ABCDEF";
    for (const char ch : utf8) {
        // Where char is signed, a byte above 0x7F would be negative and index hex out of range.
        // Unsigned, 0xC3 splits into 12 and 3, giving "C3".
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
    // Without params, a query already written in the endpoint stays as it is.
    if (queryParams.isEmpty())
        return url;
    // The old query goes, and with it any fragment behind it: "/orders?page=2#top" with status=new
    // becomes base URL + "/orders?status=new". With no "?" the cut is at "#", since a query placed
    // after a fragment would be part of the fragment.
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

// Paths and queries play no part. An invalid base URL matches nothing, so a broken setting never
// makes a foreign address count as the backend.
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

bool RestaurantApiService::isSecureEnough(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host().toLower();
    if (host == QLatin1String("localhost"))
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// A given name wins over the path. From the path only the last part is kept, with either
// separator: "C:\pics\tea.png" gives "tea.png", "/tmp/scan" gives "scan.jpg". The result always
// has a dot, which multipartContentType() needs to find an extension.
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
    // Lowered, so "MENU.CSV" is still text/csv. A name without a dot would be taken whole as the
    // extension.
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
    // A token that is present but empty counts as signed out.
    return token.has_value() && !token->isEmpty();
}

// ---- request operations --------------------------------------------------------

QCoro::Task<Json> RestaurantApiService::_jsonRequest(QByteArray method, QString endpoint, std::optional<Json> body,
                                                     QueryParams queryParams, QString idempotencyKey)
{
    // One way out for every JSON request: the operations read through a
    // Result (api_operations.h) send by the same steps.
    ApiAnswer answer = co_await sendJson(*this, std::move(method), std::move(endpoint), std::move(body),
                                         std::move(queryParams), std::move(idempotencyKey));
    // Those who read only the map (the loads) learn from it whether a failure
    // was the backend's own word. A time-out carries its own mark.
    const Json &map = answer.map;
    // The key is checked first because reading a missing key of a const Json object is undefined.
    // Only a boolean false counts as a failure here.
    const bool failed = map.is_object() && map.contains("status") && map["status"] == false;
    if (failed && !map.contains("timed_out") && !backendAnswered(answer))
        answer.map["outcome_unknown"] = true;
    // A member of a local is not moved by itself on return; without std::move the whole map would
    // be copied.
    co_return std::move(answer.map);
}

// The parameters are taken by value here and in the operations below: a coroutine keeps them in
// its own frame, while references could outlive the caller's objects once it suspends.
QCoro::Task<Json> RestaurantApiService::get(QString endpoint, QueryParams queryParams)
{
    co_return co_await _jsonRequest("GET", std::move(endpoint), std::nullopt, std::move(queryParams));
}

QCoro::Task<Json> RestaurantApiService::post(QString endpoint)
{
    // std::nullopt means no body at all, which differs from a body holding JSON null.
    co_return co_await _jsonRequest("POST", std::move(endpoint), std::nullopt, {});
}

QCoro::Task<Json> RestaurantApiService::post(QString endpoint, Json body)
{
    co_return co_await _jsonRequest("POST", std::move(endpoint), std::move(body), {});
}

QCoro::Task<Json> RestaurantApiService::post(QString endpoint, Json body, QString idempotencyKey)
{
    co_return co_await _jsonRequest("POST", std::move(endpoint), std::move(body), {}, std::move(idempotencyKey));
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
    // The empty key leaves this call without a caller's idempotency key. The map comes back
    // without the "outcome_unknown" mark that _jsonRequest() adds.
    const ApiAnswer answer =
        co_await sendMultipart(*this, std::move(endpoint), std::move(upload), QString(), std::move(failurePrefix));
    co_return answer.map;
}

namespace {

// A form as it goes out, with the console lines that describe its parts.
struct BuiltForm {
    multipart::Form form;
    QStringList partLines;
};

// The upload's parts put together; throws std::runtime_error when the file at
// the path cannot be read.
BuiltForm buildForm(const MultipartUpload &upload)
{
    BuiltForm built;
    Json fieldsShown = Json::object();
    for (const auto &[key, value] : upload.fields) {
        multipart::appendTextPart(built.form, key, value);
        // Serves the log line only. A field name given twice shows its last value here, while the
        // form carries both parts.
        fieldsShown[key.toStdString()] = value.toStdString();
    }
    QStringList filesShown;
    const bool hasBytes = !upload.fileBytes.isEmpty();
    const bool hasPath = !upload.filePath.isEmpty();
    if (!upload.fileField.isEmpty() && (hasBytes || hasPath)) {
        const QString name = RestaurantApiService::multipartFileName(upload.fileName, upload.filePath);
        const QByteArray contentType = RestaurantApiService::multipartContentType(name);
        // Bytes win over the path, so the file is not read when both are given.
        const qint64 length =
            hasBytes ? multipart::appendBytesPart(built.form, upload.fileField, name, contentType, upload.fileBytes)
                     : multipart::appendFilePart(built.form, upload.fileField, name, contentType, upload.filePath);
        filesShown.append(QStringLiteral("%1: %2 (%3 bytes)").arg(upload.fileField, name).arg(length));
    }

    // One password key keeps the whole fields line out of the log, not just that field.
    if (!RestaurantApiService::carriesPassword(fieldsShown))
        built.partLines << QStringLiteral("📤 [API MULTIPART FIELDS] ") + RestaurantApiService::displayText(fieldsShown);
    built.partLines << QStringLiteral("📤 [API MULTIPART FILES] [") + filesShown.join(QStringLiteral(", "))
                           + QLatin1Char(']');
    return built;
}

// The upload of one write and, once it first went out, its form: the boundary
// is drawn and the file read then, and every later send of the write posts
// those same bytes.
struct KeptForm {
    // Full until the first successful build, then emptied, so the file's bytes are not held twice.
    MultipartUpload upload;
    std::optional<BuiltForm> built;
};

QCoro::Task<ApiAnswer> sendKeptForm(RestaurantApiService &api, QString endpoint, std::shared_ptr<KeptForm> kept,
                                    QString idempotencyKey, QString failurePrefix)
{
    if (!kept->built) {
        // When buildForm() throws, the assignment never happens: built stays empty, upload stays
        // whole, and the next send tries the file again.
        kept->built = buildForm(kept->upload); // an unreadable file reaches the caller, and nothing is kept
        kept->upload = MultipartUpload{};
    }
    // The form is passed without std::move because a later send needs it again. The shared pointer
    // in this coroutine's frame keeps it alive even if the callable that started the send is gone.
    co_return co_await multipart::send(api, RestaurantApiService::buildUrl(endpoint), kept->built->form,
                                       kept->built->partLines, failurePrefix, std::move(idempotencyKey));
}

} // namespace

QCoro::Task<ApiAnswer> sendMultipart(RestaurantApiService &api, QString endpoint, MultipartUpload upload,
                                     QString idempotencyKey, QString failurePrefix)
{
    // The file part is prepared first: an unreadable file reaches the caller.
    BuiltForm built = buildForm(upload);
    // This form is sent once, so it can be moved; multipartWrite() is the way for a write that may
    // be repeated.
    co_return co_await multipart::send(api, RestaurantApiService::buildUrl(endpoint), std::move(built.form),
                                       built.partLines, failurePrefix, std::move(idempotencyKey));
}

// Sends nothing and reads no file yet; an unreadable path shows only when the returned callable is
// run and its task awaited.
WriteSend multipartWrite(QString endpoint, MultipartUpload upload, QString failurePrefix)
{
    // Shared, so that copies of the callable use one form. With a form each, a retry through
    // another copy would draw a new boundary and read the file again.
    auto kept = std::make_shared<KeptForm>(KeptForm{.upload = std::move(upload)});
    return [endpoint = std::move(endpoint), kept = std::move(kept),
            failurePrefix = std::move(failurePrefix)](RestaurantApiService &client, QString key) {
        // The lambda only starts the coroutine and hands it copies of its captures. Were it a
        // coroutine itself, it would read captures that vanish with the callable. The endpoint and
        // prefix are not moved, since the callable may run again; client must outlive the task.
        return sendKeptForm(client, endpoint, kept, std::move(key), failurePrefix);
    };
}

} // namespace dinevo
