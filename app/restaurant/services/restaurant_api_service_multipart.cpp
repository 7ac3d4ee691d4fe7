#include "restaurant/services/restaurant_api_service_multipart.h"

#include <QDebug>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkRequest>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <exception>
#include <stdexcept>

namespace dinevo::multipart {

namespace {

QHttpPart filePart(const QString &field, const QString &fileName, const QByteArray &contentType)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QByteArray("form-data; name=") + quotedHeaderValue(field)
                       + "; filename=" + quotedHeaderValue(fileName));
    part.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    return part;
}

} // namespace

QByteArray quotedHeaderValue(const QString &value)
{
    QByteArray out = value.toUtf8();
    out.replace('\\', "\\\\");
    out.replace('"', "\\\"");
    out.replace('\r', ' ');
    out.replace('\n', ' ');
    return '"' + out + '"';
}

QByteArray pictureContentType(const QString &extension)
{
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

void appendTextPart(QHttpMultiPart &multiPart, const QString &key, const QString &value)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QByteArray("form-data; name=") + quotedHeaderValue(key));
    part.setBody(value.toUtf8());
    multiPart.append(part);
}

qint64 appendBytesPart(QHttpMultiPart &multiPart, const QString &field, const QString &fileName,
                       const QByteArray &contentType, const QByteArray &bytes)
{
    QHttpPart part = filePart(field, fileName, contentType);
    part.setBody(bytes);
    multiPart.append(part);
    return bytes.size();
}

qint64 appendFilePart(QHttpMultiPart &multiPart, const QString &field, const QString &fileName,
                      const QByteArray &contentType, const QString &filePath)
{
    auto *file = new QFile(filePath, &multiPart);
    if (!file->open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Cannot open file %1: %2").arg(filePath, file->errorString()).toStdString());
    QHttpPart part = filePart(field, fileName, contentType);
    part.setBodyDevice(file);
    multiPart.append(part);
    return file->size();
}

QCoro::Task<ApiAnswer> send(RestaurantApiService &api, QString urlText, std::unique_ptr<QHttpMultiPart> multiPart,
                            QStringList partLines, QString failurePrefix)
{
    const QUrl url(urlText);
    const QString word = QStringLiteral("POST (Multipart)");
    ApiAnswer answer;
    try {
        const QString shown = url.isValid() ? url.toString(QUrl::FullyEncoded) : urlText;
        RestaurantApiService::_logRequest(word, shown);
        for (const QString &line : partLines)
            qDebug().noquote() << line;
        answer.wire = co_await api._sendMultipart(url, api._buildHeaders(url, /*json=*/false), multiPart.release());
        answer.map = !answer.wire.received || !answer.wire.textDecoded
                         ? RestaurantApiService::failedReply(failurePrefix, answer.wire)
                         : api._processResponse(word, shown, answer.wire, /*logReply=*/true, &answer.body);
        answer.wire.text = QString();
    } catch (const std::exception &e) {
        answer.wire = ApiHttpReply{};
        answer.map = RestaurantApiService::connectionError(failurePrefix, QString::fromUtf8(e.what()));
    }
    co_return answer;
}

QCoro::Task<Json> post(RestaurantApiService &api, QString urlText, std::unique_ptr<QHttpMultiPart> multiPart,
                       QStringList partLines, QString failurePrefix)
{
    const ApiAnswer answer =
        co_await send(api, std::move(urlText), std::move(multiPart), std::move(partLines), std::move(failurePrefix));
    co_return answer.map;
}

} // namespace dinevo::multipart
