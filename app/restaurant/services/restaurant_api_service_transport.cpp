// Sending a request and collecting its reply: the headers, the one network
// call with its time and size bounds, the TLS refusals, the reply decoded
// aside when it is large, the session's refused rights, and the result map of
// a request that got no (whole) reply.
#include "restaurant/services/restaurant_api_service.h"
#include "restaurant/services/refused_rights.h"

#include "platform/app_settings.h"
#include "platform/freed_memory.h"
#include "platform/network_activity.h"

#include <QDebug>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>
#include <QSslError>
#include <QStringDecoder>
#include <QTimer>
#include <QUuid>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorosignal.h>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace dinevo {

namespace {

constexpr auto kTimedOutProperty = "dinevoTimedOut";
constexpr auto kTooLargeProperty = "dinevoTooLarge";
constexpr auto kCertificateErrorsProperty = "dinevoCertificateErrors";
constexpr auto kNoAnswer = "No answer from the server";
// Said of a change whose connection closed after it was sent.
constexpr auto kMaybeSaved = ". It may have been saved.";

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

} // namespace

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

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'g', 4);
}

QString tooLargeText(qint64 bound)
{
    return QStringLiteral("The server's reply is too large to read (over %1 MB). Nothing of it was used.")
        .arg(megabytes(bound));
}

// Why a request got no (whole) reply, in words the user can act on.
void describeFailure(ApiHttpReply &out, const QNetworkReply &reply)
{
    switch (reply.error()) {
    case QNetworkReply::SslHandshakeFailedError: {
        out.tlsFailed = true;
        const QString refusedCertificate = reply.property(kCertificateErrorsProperty).toString();
        out.error = !refusedCertificate.isEmpty()
            ? QStringLiteral("The server's certificate is not trusted (") + refusedCertificate
                + QStringLiteral("). Contact your administrator.")
            : QStringLiteral("No secure connection to the server could be made (") + reply.errorString()
                + QStringLiteral("). Contact your administrator.");
        return;
    }
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ContentReSendError:
        out.dropped = true;
        out.error = out.statusCode > 0 ? QStringLiteral("the connection closed before the whole answer arrived")
                                       : QStringLiteral("the connection closed before the server answered");
        return;
    default:
        out.error = reply.errorString();
        return;
    }
}

struct DecodedText {
    QString text;
    bool decoded = true;
    QString error; // why the text could not be decoded
};

// The body decoded with the reply's charset (UTF-8 when none).
DecodedText decodeText(const QByteArray &body, const QByteArray &charset)
{
    DecodedText out;
    if (charset.isEmpty()) {
        out.text = QString::fromUtf8(body);
        return out;
    }
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid()) {
        out.decoded = false;
        out.error = QStringLiteral("Unsupported charset: ") + QString::fromLatin1(charset);
        return out;
    }
    out.text = decoder.decode(body);
    if (decoder.hasError()) {
        out.decoded = false;
        out.error = QStringLiteral("Invalid ") + QString::fromLatin1(charset) + QStringLiteral(" in the reply");
    }
    return out;
}

// Decodes a large reply's body and reads its text as JSON on a worker
// thread, exactly as the UI thread would (the decoder reads the same text
// the same way); the body is let go there. A reading that fails for want of
// memory leaves `parsed` empty, and the decoder reads the text itself.
QCoro::Task<void> readAside(ApiHttpReply &out, QByteArray charset)
{
    struct Read {
        DecodedText text;
        std::shared_ptr<Json> json;
    };
    auto read = std::make_shared<Read>();
    auto done = std::make_shared<QPromise<void>>();
    QFuture<void> finished = done->future();
    done->start();
    replyReaders().start([read, done, body = std::exchange(out.body, QByteArray()), charset]() mutable {
        try {
            read->text = decodeText(body, charset);
            body = QByteArray();
            if (read->text.decoded)
                read->json = std::make_shared<Json>(parseJson(read->text.text.toStdString()));
        } catch (const std::exception &) {
            read->json.reset();
        }
        done->finish();
    });
    co_await qCoro(finished).waitForFinished();
    out.text = std::move(read->text.text);
    out.textDecoded = read->text.decoded;
    if (!read->text.decoded)
        out.error = std::move(read->text.error);
    out.parsed = std::move(read->json);
    releaseFreedMemorySoon();
}

// A reply that brought no HTTP answer: no answer in time, over the size
// bound, or a failure before any status came. Fills out, lets the reply go
// and answers true; false when an answer came.
bool takeNoAnswer(ApiHttpReply &out, QNetworkReply &reply)
{
    if (reply.property(kTimedOutProperty).toBool()) {
        out.timedOut = true;
        out.mayHaveArrived = true;
        out.error = QString::fromLatin1(kNoAnswer);
        reply.deleteLater();
        return true;
    }
    if (const QVariant bound = reply.property(kTooLargeProperty); bound.isValid()) {
        out.tooLarge = true;
        out.error = tooLargeText(bound.toLongLong());
        reply.deleteLater();
        return true;
    }
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        describeFailure(out, reply);
        // Refused or unresolved connections never carried the request.
        const auto code = reply.error();
        out.mayHaveArrived = code != QNetworkReply::ConnectionRefusedError && code != QNetworkReply::HostNotFoundError
                             && code != QNetworkReply::SslHandshakeFailedError && code != QNetworkReply::ProxyConnectionRefusedError
                             && code != QNetworkReply::ProxyNotFoundError && code != QNetworkReply::OperationCanceledError;
        reply.deleteLater();
        return true;
    }
    return false;
}

// The answer's status, reason, body and headers; false, with the failure
// filled in, when the answer started and then broke off. Lets the reply go.
bool takeAnswer(ApiHttpReply &out, QNetworkReply &reply)
{
    out.received = true;
    out.statusCode = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.reasonPhrase = QString::fromUtf8(reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
    out.body = reply.readAll();
    for (const auto &pair : reply.rawHeaderPairs())
        out.headers.emplaceBack(pair.first, pair.second);
    if (reply.error() != QNetworkReply::NoError && out.statusCode < 400) {
        // A reply that started and then broke off (dropped connection).
        out.received = false;
        out.body.clear();
        describeFailure(out, reply);
        out.mayHaveArrived = true;
        reply.deleteLater();
        return false;
    }
    reply.deleteLater();
    return true;
}

// The body as text in the answer's charset: a large one is read on a reader
// thread (its JSON read there too), a small one here.
QCoro::Task<void> decodeBody(ApiHttpReply &out)
{
    const QByteArray charset = charsetOf(out.headerValues("Content-Type").value(0));
    if (out.body.size() >= kReadAsideBytes) {
        co_await readAside(out, charset);
        co_return;
    }
    DecodedText decoded = decodeText(out.body, charset);
    out.text = std::move(decoded.text);
    out.textDecoded = decoded.decoded;
    if (!decoded.decoded)
        out.error = std::move(decoded.error);
    // The text is what is read from here on; the raw bytes are let go.
    out.body = QByteArray();
}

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
    if (takeNoAnswer(out, *reply) || !takeAnswer(out, *reply))
        co_return out;
    co_await decodeBody(out);
    co_return out;
}

// A request body the network layer can read once only. Qt sends a request
// again by itself when the connection drops before the reply; for a body it
// cannot rewind it gives up instead, so an order or a payment is never
// delivered twice behind the user's back.
class OneShotBody : public QIODevice {
public:
    explicit OneShotBody(QByteArray data) : _data(std::move(data)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return _data.size() - _pos + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return _pos >= _data.size() && QIODevice::atEnd(); }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        const qint64 n = std::min(max, qint64(_data.size()) - _pos);
        if (n <= 0)
            return -1;
        memcpy(out, _data.constData() + _pos, size_t(n));
        _pos += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray _data;
    qint64 _pos = 0;
};

bool isReadMethod(const QByteArray &method)
{
    return method == "GET" || method == "HEAD";
}

bool hasHeader(const HttpHeaders &headers, const QByteArray &name)
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Aborts the reply when it has not finished in time; collectReply then
// reports the time-out.
void bound(QNetworkReply *reply, int ms)
{
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [reply] {
        if (reply->isFinished())
            return;
        reply->setProperty(kTimedOutProperty, true);
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
    timer->start(ms);
}

// Aborts the reply as soon as it announces or brings more than `bytes`;
// collectReply then reports it as too large, and nothing of it is parsed.
void limitSize(QNetworkReply *reply, qint64 bytes)
{
    const auto refuse = [reply, bytes] {
        if (reply->isFinished() || reply->property(kTooLargeProperty).isValid())
            return;
        reply->setProperty(kTooLargeProperty, bytes);
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, bytes, refuse] {
        bool ok = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        if (ok && announced > bytes)
            refuse();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [bytes, refuse](qint64 received, qint64) {
        if (received > bytes)
            refuse();
    });
}

// Notes why the server's certificate was refused; the refusal stands (errors
// are never ignored), collectReply only words it.
void noteCertificateErrors(QNetworkReply *reply)
{
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [reply](const QList<QSslError> &errors) {
        QStringList texts;
        for (const QSslError &error : errors)
            if (!texts.contains(error.errorString()))
                texts.append(error.errorString());
        reply->setProperty(kCertificateErrorsProperty, texts.join(QStringLiteral("; ")));
    });
}

ApiHttpReply refused(const QString &error)
{
    ApiHttpReply failed;
    failed.error = error;
    return failed;
}

QString insecureUrlError(const QUrl &url)
{
    qWarning().noquote() << QStringLiteral("⚠️ Backend address must use https: ") + url.toString(QUrl::RemoveUserInfo);
    return QStringLiteral("Backend address must use https");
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
    if (!url.isValid())
        co_return refused(QStringLiteral("Invalid URL: ") + url.toString());
    if (!isSecureEnough(url))
        co_return refused(insecureUrlError(url));
    const bool reads = isReadMethod(method);
    if (!reads && !hasHeader(headers, "Idempotency-Key"))
        headers.emplaceBack("Idempotency-Key", QUuid::createUuid().toByteArray(QUuid::WithoutBraces));
    QNetworkRequest request(url);
    applyHeaders(request, headers);
    QNetworkReply *reply = nullptr;
    if (reads && !body) {
        reply = _network->sendCustomRequest(request, method);
    } else {
        const QByteArray data = body.value_or(QByteArray());
        request.setHeader(QNetworkRequest::ContentLengthHeader, data.size());
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto *device = new OneShotBody(data);
        reply = _network->sendCustomRequest(request, method, device);
        device->setParent(reply);
    }
    NetworkActivity::track(reply);
    bound(reply, reads ? AppSettings::readTimeoutMs() : AppSettings::writeTimeoutMs());
    limitSize(reply, AppSettings::maxReplyBytes());
    noteCertificateErrors(reply);
    ApiHttpReply out = co_await collectReply(reply);
    if (out.dropped && !reads)
        out.error += QString::fromLatin1(kMaybeSaved);
    _watchSession(url, headers, out);
    co_return out;
}

void RestaurantApiService::_watchSession(const QUrl &url, const HttpHeaders &headers, const ApiHttpReply &reply)
{
    if (!reply.received || (reply.statusCode != 401 && reply.statusCode != 403) || !isAuthenticated())
        return;
    // Only a refusal of the token in use speaks for the session in use: a
    // request sent before a sign-out or another sign-in carried an older one.
    const QByteArray current = "Bearer " + token->toUtf8();
    bool carriesCurrent = false;
    for (const auto &[key, value] : headers)
        if (key.compare("Authorization", Qt::CaseInsensitive) == 0)
            carriesCurrent = value == current;
    if (!carriesCurrent)
        return;
    const QString path = url.path();
    if (path.endsWith(QLatin1String("/auth/login")) || path.endsWith(QLatin1String("/auth/logout")))
        return;
    if (reply.statusCode == 401) {
        emit sessionRejected();
        return;
    }
    // The rights' own request is not watched: its refusal reads nothing again.
    if (!path.endsWith(QLatin1String("/user/permissions")))
        RefusedRights::notify();
}

namespace {
std::function<void()> &refusedRightsListener()
{
    static std::function<void()> listener;
    return listener;
}
} // namespace

void RefusedRights::setListener(std::function<void()> listener)
{
    refusedRightsListener() = std::move(listener);
}

void RefusedRights::notify()
{
    if (auto &listener = refusedRightsListener())
        listener();
}

// ---- decoding, logging -------------------------------------------------------

Json RestaurantApiService::connectionError(const QString &prefix, const QString &error)
{
    Json out = Json::object();
    out["status"] = false;
    out["message"] = (prefix + error).toStdString();
    return out;
}

Json RestaurantApiService::failedReply(const QString &prefix, const ApiHttpReply &reply)
{
    if (reply.tooLarge)
        return connectionError(QString(), reply.error);
    if (!reply.timedOut) {
        Json out = connectionError(prefix, reply.error);
        if (reply.mayHaveArrived)
            out["outcome_unknown"] = true;
        return out;
    }
    Json out = Json::object();
    out["status"] = false;
    out["message"] = kNoAnswer;
    out["timed_out"] = true;
    return out;
}

} // namespace dinevo
