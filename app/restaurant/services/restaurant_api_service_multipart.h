#pragma once
// Building and sending multipart form posts: the parts of a form, and the one
// logged send shared by the generic upload and the administration uploads.
// Included by the service's .cpp files only.

#include "restaurant/services/api_operations.h"
#include "restaurant/services/restaurant_api_service.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace dinevo::multipart {

// A multipart/form-data body put together in memory. It goes out as bytes
// the network layer reads once, so a connection that drops after it was sent
// never makes the network layer send the form again by itself.
class Form {
public:
    Form();
    // One part: its headers (each line ending in CRLF) and its body.
    void append(const QByteArray &headers, const QByteArray &body);
    // "multipart/form-data; boundary=…"
    QByteArray contentType() const;
    // Every part and the closing boundary.
    QByteArray bytes() const;

private:
    QByteArray _boundary;
    QByteArray _parts;
};

// A header parameter value in double quotes (backslash and quote escaped,
// line breaks as blanks).
QByteArray quotedHeaderValue(const QString &value);

// Content type of an uploaded picture by its extension (any case); JPEG when
// the extension names no other picture type.
QByteArray pictureContentType(const QString &extension);

// A form-data text part.
void appendTextPart(Form &form, const QString &key, const QString &value);
// A form-data file part carrying bytes. Returns their size.
qint64 appendBytesPart(Form &form, const QString &field, const QString &fileName,
                       const QByteArray &contentType, const QByteArray &bytes);
// A form-data file part read from filePath; throws std::runtime_error when it
// cannot be read. Returns its size.
qint64 appendFilePart(Form &form, const QString &field, const QString &fileName,
                      const QByteArray &contentType, const QString &filePath);

// Logs the request as "POST (Multipart)" followed by partLines, posts the form
// and decodes the reply; a failed request gives "<failurePrefix><error>".
// The answer keeps what the wire said with the result map.
QCoro::Task<ApiAnswer> send(RestaurantApiService &api, QString urlText, Form form, QStringList partLines,
                            QString failurePrefix, QString idempotencyKey = {});
// The same, the result map alone.
QCoro::Task<Json> post(RestaurantApiService &api, QString urlText, Form form, QStringList partLines,
                       QString failurePrefix);

} // namespace dinevo::multipart
