/*
 * Assembles a multipart form in memory and posts it through the API service. Parts are appended to
 * a Form, which frames them with one boundary shared by the body and the Content-Type header, and
 * send() then takes the finished form, logs, posts and decodes. Failures while adding a file are
 * thrown to the caller, whereas a std::exception raised during sending is turned into a result
 * map.
 */
#include "restaurant/services/restaurant_api_service_multipart.h"

#include <QDebug>
#include <QFile>
#include <QNetworkRequest>
#include <QUrl>
#include <QUuid>

#include <nlohmann/json.hpp>

#include <exception>
#include <stdexcept>

namespace dinevo::multipart {

namespace {

// Ends in a single CRLF, as Form::append expects. The two names are quoted and escaped, but
// contentType goes in unchanged.
QByteArray fileHeaders(const QString &field, const QString &fileName, const QByteArray &contentType)
{
    return "Content-Disposition: form-data; name=" + quotedHeaderValue(field) + "; filename="
           + quotedHeaderValue(fileName) + "\r\nContent-Type: " + contentType + "\r\n";
}

} // namespace

// The UUID without hyphens is 32 hex characters; their Base64 form without padding is 43, so the
// boundary is 15 + 43 = 58 characters, within the 70 that multipart allows.
Form::Form()
    : _boundary("boundary_.oOo._"
                + QUuid::createUuid().toByteArray(QUuid::WithoutBraces).replace('-', QByteArray()).toBase64(
                    QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals))
{
}

void Form::append(const QByteArray &headers, const QByteArray &body)
{
    // The CRLF after the headers makes the blank line that separates them from the body, so
    // headers must already end in one.
    _parts += "--" + _boundary + "\r\n" + headers + "\r\n" + body + "\r\n";
}

QByteArray Form::contentType() const
{
    return "multipart/form-data; boundary=\"" + _boundary + '"';
}

QByteArray Form::bytes() const
{
    // The closing boundary is added to the returned copy only, so more parts can still be appended
    // after a call.
    return _parts + "--" + _boundary + "--\r\n";
}

QByteArray quotedHeaderValue(const QString &value)
{
    QByteArray out = value.toUtf8();
    // Backslashes go first; otherwise the ones added before quotes would be doubled. For example,
    // a"b becomes "a\"b".
    out.replace('\\', "\\\\");
    out.replace('"', "\\\"");
    // A raw line break would end the header line early, so CR and LF each become a blank.
    out.replace('\r', ' ');
    out.replace('\n', ' ');
    return '"' + out + '"';
}

QByteArray pictureContentType(const QString &extension)
{
    // The extension is expected without its dot: "PNG" matches, while ".png" falls through to
    // JPEG.
    const QString ext = extension.toLower();
    if (ext == QLatin1String("png"))
        return "image/png";
    if (ext == QLatin1String("webp"))
        return "image/webp";
    if (ext == QLatin1String("gif"))
        return "image/gif";
    if (ext == QLatin1String("svg"))
        return "image/svg+xml";
    return "image/jpeg";
}

void appendTextPart(Form &form, const QString &key, const QString &value)
{
    form.append("Content-Disposition: form-data; name=" + quotedHeaderValue(key) + "\r\n", value.toUtf8());
}

qint64 appendBytesPart(Form &form, const QString &field, const QString &fileName, const QByteArray &contentType,
                       const QByteArray &bytes)
{
    form.append(fileHeaders(field, fileName, contentType), bytes);
    return bytes.size();
}

qint64 appendFilePart(Form &form, const QString &field, const QString &fileName, const QByteArray &contentType,
                      const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Cannot open file %1: %2").arg(filePath, file.errorString()).toStdString());
    // readAll() has no error result of its own, so error() tells a failed read from an empty file.
    // The form is touched only after both checks, so a throw leaves it unchanged.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(
            QStringLiteral("Cannot read file %1: %2").arg(filePath, file.errorString()).toStdString());
    form.append(fileHeaders(field, fileName, contentType), bytes);
    return bytes.size();
}

QCoro::Task<ApiAnswer> send(RestaurantApiService &api, QString urlText, Form form, QStringList partLines,
                            QString failurePrefix, QString idempotencyKey)
{
    const QUrl url(urlText);
    const QString word = QStringLiteral("POST (Multipart)");
    ApiAnswer answer;
    try {
        const QString shown = url.isValid() ? url.toString(QUrl::FullyEncoded) : urlText;
        RestaurantApiService::_logRequest(word, shown);
        for (const QString &line : partLines)
            qDebug().noquote() << line;
        // The JSON headers are turned off because the content type must carry this form's
        // boundary.
        HttpHeaders headers = api._buildHeaders(url, /*json=*/false);
        headers.emplaceBack("Content-Type", form.contentType());
        if (!idempotencyKey.isEmpty())
            headers.emplaceBack("Idempotency-Key", idempotencyKey.toUtf8());
        answer.wire = co_await api._send("POST", url, headers, form.bytes());
        // failurePrefix is used when no readable reply came back. An HTTP refusal with readable
        // text takes the other branch and keeps the server's own fields.
        answer.map = !answer.wire.received || !answer.wire.textDecoded
                         ? RestaurantApiService::failedReply(failurePrefix, answer.wire)
                         : api._processResponse(word, shown, answer.wire, /*logReply=*/true, &answer.body);
        answer.wire.text = QString();
    } catch (const std::exception &e) {
        // Resets the wire part, so the answer does not show a received reply beside an error map.
        answer.wire = ApiHttpReply{};
        answer.map = RestaurantApiService::connectionError(failurePrefix, QString::fromUtf8(e.what()));
    }
    co_return answer;
}

QCoro::Task<Json> post(RestaurantApiService &api, QString urlText, Form form, QStringList partLines,
                       QString failurePrefix)
{
    // No idempotency key is passed, so that header is left out.
    const ApiAnswer answer =
        co_await send(api, std::move(urlText), std::move(form), std::move(partLines), std::move(failurePrefix));
    co_return answer.map;
}

} // namespace dinevo::multipart
