// Administration endpoints: restaurant settings (logo upload), the user's
// profile (photo upload) and password, branches, invoice templates and
// WhatsApp.

#include "restaurant/services/restaurant_api_service.h"

#include "restaurant/services/api_operations.h"
#include "restaurant/services/restaurant_api_service_endpoints.h"
#include "restaurant/services/restaurant_api_service_multipart.h"

#include <QFileInfo>

#include <exception>
#include <memory>

namespace dinevo {

using namespace endpoint;

namespace {

// Gives the text after the last dot, without the dot and with its case unchanged: "menu.v2.png"
// gives "png", while "logo" and "logo." both give an empty string. Pass a bare file name: in a
// whole path, a dot in a folder name would be taken for the start of the extension.
QString extensionOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot + 1);
}

} // namespace

// ---- restaurant settings ---------------------------------------------------------

QCoro::Task<Json> RestaurantApiService::getRestaurantSettings()
{
    co_return co_await get(QStringLiteral("/api/v1/restaurant-settings"));
}

// Awaits api::updateRestaurantSettings with a default WriteIntent and turns its Result into one
// Json through resultMap, so success and failure both come back as a map. The other member
// functions here that call an api:: write work the same way; a caller with a WriteIntent of its
// own uses the api:: function directly.
QCoro::Task<Json> RestaurantApiService::updateRestaurantSettings(Json fields, QString logoFilePath)
{
    co_return resultMap(co_await api::updateRestaurantSettings(*this, std::move(fields), std::move(logoFilePath), WriteIntent{}));
}

namespace {

// The settings with the logo, as a form; a logo that cannot be read sends nothing.
QCoro::Task<ApiAnswer> sendSettingsForm(RestaurantApiService &client, QString endpoint, Json fields,
                                        QString logoFilePath, QString idempotencyKey)
{
    // Used both for a failure while the form is built and, through multipart::send, for the
    // request itself, so both carry the same prefix.
    const QString failurePrefix = QStringLiteral("Upload error: ");
    multipart::Form multiPart;
    QStringList partLines;
    ApiAnswer answer;
    try {
        // A copy of the text parts for the log line only; what is sent comes from multiPart. Both
        // are filled in the same loop so that the log matches the form.
        Json shownFields = Json::object();
        if (fields.is_object()) {
            for (const auto &[key, value] : fields.items()) {
                // Null values, and those blank after trimming, get no part in the form: {"name": "
                // Cafe ", "phone": ""} sends only name=Cafe. The JSON path taken without a logo
                // applies no such filter, so an emptied field is sent there but not here.
                if (value.is_null())
                    continue;
                const QString text = JsonReader::textForm(value).trimmed();
                if (text.isEmpty())
                    continue;
                multipart::appendTextPart(multiPart, QString::fromStdString(key), text);
                shownFields[key] = str(text);
            }
        }
        // Cut at the last slash, then at the last backslash, so both path styles leave the bare
        // name: "C:\pics\logo.png" passes the first cut whole and becomes "logo.png" at the
        // second. When a separator is absent, lastIndexOf gives -1 and mid(0) keeps everything.
        QString fileName = logoFilePath.mid(logoFilePath.lastIndexOf(QLatin1Char('/')) + 1);
        fileName = fileName.mid(fileName.lastIndexOf(QLatin1Char('\\')) + 1);
        const QByteArray contentType = multipart::pictureContentType(extensionOf(fileName));
        // Stays inside the try block: an exception here must end in the map built by the handler
        // below, before the send is reached. The returned size is used only in the log line.
        const qint64 size =
            multipart::appendFilePart(multiPart, QStringLiteral("logo"), fileName, contentType, logoFilePath);
        partLines << QStringLiteral("📤 [RESTAURANT SETTINGS MULTIPART FIELDS] ")
                         + RestaurantApiService::displayText(shownFields)
                  << QStringLiteral("📤 [RESTAURANT SETTINGS LOGO FILE] logo: %1 (%2 bytes)").arg(fileName).arg(size);
    } catch (const std::exception &e) {
        // Nothing was sent: the logo could not be read.
        answer.map = RestaurantApiService::connectionError(failurePrefix, QString::fromUtf8(e.what()));
        co_return answer;
    }
    // Outside the try block, so an exception from the send itself is not reported as an unreadable
    // logo. The idempotency key is the one handed in by write, passed on unchanged.
    co_return co_await multipart::send(client, RestaurantApiService::buildUrl(endpoint), std::move(multiPart),
                                       partLines, failurePrefix, std::move(idempotencyKey));
}

// The profile with the photo, as a form; a photo that cannot be read sends nothing.
QCoro::Task<ApiAnswer> sendProfileForm(RestaurantApiService &client, QString endpoint, QueryParams fields,
                                       QString photoFilePath, QString idempotencyKey)
{
    const QString failurePrefix = QStringLiteral("Profile upload error: ");
    multipart::Form multiPart;
    QStringList partLines;
    ApiAnswer answer;
    try {
        Json shownFields = Json::object();
        // Every field goes in as given, empty ones included, unlike in sendSettingsForm.
        // api::updateProfile has already chosen the fields, and an empty phone_number must still
        // reach the server to clear the number.
        for (const auto &[key, value] : fields) {
            multipart::appendTextPart(multiPart, key, value);
            shownFields[str(key)] = str(value);
        }
        const QString fileName = photoFilePath.mid(photoFilePath.lastIndexOf(QLatin1Char('/')) + 1);
        // A name without a dot is treated as a jpg when the content type is chosen; the file name
        // that is sent stays as it was. "photo" is looked up as "jpg", but "photo." has a dot and
        // is looked up with an empty extension.
        const QString extension = fileName.contains(QLatin1Char('.')) ? extensionOf(fileName) : QStringLiteral("jpg");
        const qint64 size = multipart::appendFilePart(multiPart, QStringLiteral("profile_photo"), fileName,
                                                      multipart::pictureContentType(extension), photoFilePath);
        partLines << QStringLiteral("📤 [PROFILE MULTIPART FIELDS] ") + RestaurantApiService::displayText(shownFields)
                  << QStringLiteral("📤 [PROFILE MULTIPART FILE] profile_photo: %1 (%2 bytes)").arg(fileName).arg(size);
    } catch (const std::exception &e) {
        // Nothing was sent: the photo could not be read.
        answer.map = RestaurantApiService::connectionError(failurePrefix, QString::fromUtf8(e.what()));
        co_return answer;
    }
    co_return co_await multipart::send(client, RestaurantApiService::buildUrl(endpoint), std::move(multiPart),
                                       partLines, failurePrefix, std::move(idempotencyKey));
}

} // namespace

// The logo path alone decides the form of the request: empty sends the fields as a JSON body,
// anything else builds a multipart form. A path that is set but cannot be read gives a failure and
// does not fall back to JSON, so the other settings are not saved either.
QCoro::Task<Result<Json>> api::updateRestaurantSettings(RestaurantApiService &client, Json fields,
                                                        QString logoFilePath, WriteIntent intent)
{
    const QString endpoint = QStringLiteral("/api/v1/restaurant-settings");
    if (logoFilePath.isEmpty())
        co_return co_await send(client, ApiOperation::updateRestaurantSettings, intent, "POST", endpoint,
                                std::move(fields));
    // The captures are const inside the lambda, so each call passes on copies and leaves them
    // intact for a further call. sendSettingsForm takes its values by value, so its coroutine owns
    // them and does not depend on the lambda staying alive; the client is held by reference and
    // must outlive the task.
    co_return co_await write(client, ApiOperation::updateRestaurantSettings, intent,
                             [endpoint, fields = std::move(fields), logoFilePath](RestaurantApiService &c, QString key) {
                                 return sendSettingsForm(c, endpoint, fields, logoFilePath, std::move(key));
                             });
}

// ---- profile and password -----------------------------------------------------------

QCoro::Task<Json> RestaurantApiService::getProfile()
{
    co_return co_await get(QStringLiteral("/api/v1/profile"));
}

// All five arguments are QString, so swapped ones still compile; note that the email comes before
// the name.
QCoro::Task<Json> RestaurantApiService::updateProfile(QString email, QString name, QString phoneCode,
                                                      QString phoneNumber, QString photoFilePath)
{
    co_return resultMap(co_await api::updateProfile(*this, std::move(email), std::move(name), std::move(phoneCode),
                                                    std::move(phoneNumber), std::move(photoFilePath), WriteIntent{}));
}

// Collects the fields once as a list, then sends that list either as a JSON object or as the text
// parts of a form with the photo. A change to the fields made before the branch therefore reaches
// both forms.
QCoro::Task<Result<Json>> api::updateProfile(RestaurantApiService &client, QString email, QString name,
                                             QString phoneCode, QString phoneNumber, QString photoFilePath,
                                             WriteIntent intent)
{
    const QString endpoint = QStringLiteral("/api/v1/profile");
    QueryParams fields;
    fields.append({QStringLiteral("name"), name});
    fields.append({QStringLiteral("email"), email});
    // An empty code is left out, while an empty number is still sent: with both empty, the request
    // carries name, email and phone_number = "".
    if (!phoneCode.isEmpty())
        fields.append({QStringLiteral("phone_code"), phoneCode});
    // Sent also when emptied, so that clearing the number clears it.
    fields.append({QStringLiteral("phone_number"), phoneNumber});

    // A path that names no existing file, or names a directory, counts as no photo, and the text
    // fields are still saved through JSON. A file that exists but cannot be opened passes this
    // test and ends as a failure in sendProfileForm, with nothing sent.
    if (photoFilePath.isEmpty() || !QFileInfo(photoFilePath).isFile()) {
        Json body = Json::object();
        for (const auto &[key, value] : fields)
            body[str(key)] = str(value);
        co_return co_await send(client, ApiOperation::updateProfile, intent, "POST", endpoint, std::move(body));
    }
    co_return co_await write(client, ApiOperation::updateProfile, intent,
                             [endpoint, fields, photoFilePath](RestaurantApiService &c, QString key) {
                                 return sendProfileForm(c, endpoint, fields, photoFilePath, std::move(key));
                             });
}

QCoro::Task<Json> RestaurantApiService::changePassword(QString currentPassword, QString newPassword,
                                                       QString confirmation)
{
    co_return resultMap(co_await api::changePassword(*this, std::move(currentPassword), std::move(newPassword),
                                                     std::move(confirmation), WriteIntent{}));
}

// The three values go exactly as typed: nothing is trimmed, and the new password is not compared
// with its confirmation before sending.
QCoro::Task<Result<Json>> api::changePassword(RestaurantApiService &client, QString currentPassword,
                                              QString newPassword, QString confirmation, WriteIntent intent)
{
    Json body = Json::object();
    body["current_password"] = str(currentPassword);
    body["new_password"] = str(newPassword);
    body["new_password_confirmation"] = str(confirmation);
    co_return co_await send(client, ApiOperation::changePassword, intent, "POST",
                            QStringLiteral("/api/v1/profile/change-password"), std::move(body));
}

// ---- branches (sent directly; no request log line) -----------------------------------

namespace {

// Builds, sends and interprets one branch request, turning exceptions into a failure map so that
// write gets an ApiAnswer either way. shortPath must start with a slash and leave out "/api/v1",
// which is added here: "/branches/7" becomes "/api/v1/branches/7" after the base URL.
QCoro::Task<ApiAnswer> sendBranchRequest(RestaurantApiService &client, QByteArray method, QString shortPath,
                                         std::optional<Json> body, QString idempotencyKey)
{
    ApiAnswer answer;
    try {
        const QUrl url(RestaurantApiService::baseUrl() + QStringLiteral("/api/v1") + shortPath);
        std::optional<QByteArray> payload;
        // Without a body the payload stays unset, which differs from an empty one; deleteBranch
        // relies on this.
        if (body)
            payload = QByteArray::fromStdString(body->dump());
        HttpHeaders headers = client._buildHeaders(url);
        headers.emplaceBack("Idempotency-Key", idempotencyKey.toUtf8());
        answer.wire = co_await client._send(method, url, headers, std::move(payload));
        // Only a reply that arrived and whose text was decoded goes to _processResponse, which is
        // also given answer.body to fill. Anything else becomes a network failure built from the
        // wire details.
        answer.map = !answer.wire.received || !answer.wire.textDecoded
                         ? RestaurantApiService::failedReply(QStringLiteral("Network error: "), answer.wire)
                         : client._processResponse(QString::fromLatin1(method), shortPath, answer.wire,
                                                   /*logReply=*/true, &answer.body);
        // Dropped only now, because both branches above are handed the wire reply; clearing it
        // earlier would leave them without the text.
        answer.wire.text = QString();
    } catch (const std::exception &e) {
        // The exception may come after the wire reply was filled, for instance from
        // _processResponse. Resetting it keeps details of that reply from travelling with a map
        // that reports a connection failure.
        answer.wire = ApiHttpReply{};
        answer.map = RestaurantApiService::connectionError(QStringLiteral("Network error: "), QString::fromUtf8(e.what()));
    }
    co_return answer;
}

} // namespace

QCoro::Task<Json> RestaurantApiService::createBranch(Json fields)
{
    co_return resultMap(co_await api::createBranch(*this, std::move(fields), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::updateBranch(qint64 branchId, Json fields)
{
    co_return resultMap(co_await api::updateBranch(*this, branchId, std::move(fields), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::deleteBranch(qint64 branchId)
{
    co_return resultMap(co_await api::deleteBranch(*this, branchId, WriteIntent{}));
}

// write supplies the idempotency key and runs the callback. The body is captured once and copied
// for each call, so a repeated call would send the same content.
QCoro::Task<Result<Json>> api::createBranch(RestaurantApiService &client, Json fields, WriteIntent intent)
{
    co_return co_await write(client, ApiOperation::createBranch, intent,
                             [where = QStringLiteral("/branches"), body = std::move(fields)](RestaurantApiService &c, QString key) {
                                 return sendBranchRequest(c, "POST", where, body, std::move(key));
                             });
}

// The id goes only into the path, so branch 7 is sent to "/branches/7"; it is not added to the
// body.
QCoro::Task<Result<Json>> api::updateBranch(RestaurantApiService &client, qint64 branchId, Json fields, WriteIntent intent)
{
    co_return co_await write(client, ApiOperation::updateBranch, intent,
                             [where = path(QStringLiteral("/branches"), branchId), body = std::move(fields)](RestaurantApiService &c, QString key) {
                                 return sendBranchRequest(c, "PUT", where, body, std::move(key));
                             });
}

// The capture is an empty optional on purpose. A default Json in its place would count as a body
// and be sent as the text "null".
QCoro::Task<Result<Json>> api::deleteBranch(RestaurantApiService &client, qint64 branchId, WriteIntent intent)
{
    co_return co_await write(client, ApiOperation::deleteBranch, intent,
                             [where = path(QStringLiteral("/branches"), branchId), body = std::optional<Json>()](RestaurantApiService &c, QString key) {
                                 return sendBranchRequest(c, "DELETE", where, body, std::move(key));
                             });
}

// ---- invoice templates ------------------------------------------------------------------

QCoro::Task<Json> RestaurantApiService::getInvoiceTemplates()
{
    co_return co_await get(QStringLiteral("/api/v1/invoice-templates"));
}

QCoro::Task<Json> RestaurantApiService::updateInvoiceTemplate(QString templateId)
{
    co_return resultMap(co_await api::updateInvoiceTemplate(*this, std::move(templateId), WriteIntent{}));
}

// The id travels in the body as a JSON string, even when it is all digits: 12 is sent as "12". The
// path is the same for every template.
QCoro::Task<Result<Json>> api::updateInvoiceTemplate(RestaurantApiService &client, QString templateId, WriteIntent intent)
{
    Json body = Json::object();
    body["template_id"] = str(templateId);
    co_return co_await send(client, ApiOperation::updateInvoiceTemplate, intent, "POST",
                            QStringLiteral("/api/v1/invoice-templates/update"), std::move(body));
}

// ---- WhatsApp ----------------------------------------------------------------------------

QCoro::Task<Json> RestaurantApiService::getWhatsAppStatusApi()
{
    co_return co_await get(QStringLiteral("/api/v1/whatsapp/status"));
}

QCoro::Task<Json> RestaurantApiService::restartWhatsAppApi()
{
    co_return resultMap(co_await api::restartWhatsApp(*this, WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::logoutWhatsAppApi()
{
    co_return resultMap(co_await api::logoutWhatsApp(*this, WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::sendWhatsAppMessageApi(QString message, QString phone)
{
    co_return resultMap(co_await api::sendWhatsAppMessage(*this, std::move(message), std::move(phone), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::sendWhatsAppBillApi(qint64 orderId)
{
    co_return resultMap(co_await api::sendWhatsAppBill(*this, orderId, WriteIntent{}));
}

namespace api {

QCoro::Task<Result<Json>> restartWhatsApp(RestaurantApiService &client, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::restartWhatsApp, intent, "POST", QStringLiteral("/api/v1/whatsapp/restart"));
}

QCoro::Task<Result<Json>> logoutWhatsApp(RestaurantApiService &client, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::logoutWhatsApp, intent, "POST", QStringLiteral("/api/v1/whatsapp/logout"));
}

// The message comes before the phone in the arguments, and both are QString, so a swap compiles
// unnoticed. Neither is trimmed or checked here.
QCoro::Task<Result<Json>> sendWhatsAppMessage(RestaurantApiService &client, QString message, QString phone, WriteIntent intent)
{
    Json body = Json::object();
    body["phone"] = str(phone);
    body["message"] = str(message);
    co_return co_await send(client, ApiOperation::sendWhatsAppMessage, intent, "POST", QStringLiteral("/api/v1/whatsapp/send"),
                            std::move(body));
}

// The order id stays a JSON number: order 42 gives {"order_id": 42}. The text of the bill is not
// part of the request.
QCoro::Task<Result<Json>> sendWhatsAppBill(RestaurantApiService &client, qint64 orderId, WriteIntent intent)
{
    Json body = Json::object();
    body["order_id"] = orderId;
    co_return co_await send(client, ApiOperation::sendWhatsAppBill, intent, "POST",
                            QStringLiteral("/api/v1/whatsapp/send-bill"), std::move(body));
}

} // namespace api

} // namespace dinevo
