// Menu endpoints: menu items (JSON and multipart forms, bulk import), menus,
// item categories and taxes.

#include "restaurant/services/restaurant_api_service.h"

#include "restaurant/models/restaurant_pos_models.h"
#include "restaurant/services/api_operations.h"
#include "restaurant/services/restaurant_api_service_endpoints.h"

#include <QDebug>

#include <algorithm>
#include <exception>

namespace dinevo {

using namespace endpoint;

namespace {

// Roots for the paths below; path() adds a record id, and actions such as /toggle-status or
// /bulk-import are appended. getPosItems reads the same menu-items endpoint as its fallback.
const QString kMenuItems = QStringLiteral("/api/v1/menu-items");
const QString kItemCategories = QStringLiteral("/api/v1/item-categories");
const QString kTaxes = QStringLiteral("/api/v1/taxes");

// Shared by the create and update forms, so both send the picture under one field name. Bytes and
// a path may both be given; no choice between them is made here.
MultipartUpload itemUpload(QueryParams fields, QByteArray bytes, QString fileName, QString filePath)
{
    MultipartUpload upload;
    upload.fields = std::move(fields);
    upload.fileField = QStringLiteral("image"); // added only with bytes or a path
    upload.fileBytes = std::move(bytes);
    upload.fileName = std::move(fileName);
    upload.filePath = std::move(filePath);
    return upload;
}

} // namespace

// Returns nullopt when no usable list came back and an empty list when the menu really is empty,
// so callers should test the optional before the size. Exceptions derived from std::exception are
// logged, not passed on.
QCoro::Task<std::optional<QList<PosItem>>> RestaurantApiService::getMenuItemsList()
{
    try {
        const Json reply = co_await get(kMenuItems);
        const Json *list = JsonReader::first(reply, {"menu_items", "items", "data"});
        // Here the status must be true, whereas getPosItems also accepts a reply without one.
        if (statusTrue(reply) && JsonReader::isArray(list))
            co_return readRecords<PosItem>(*list);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("⚠️ [API SERVICE] getMenuItemsList error: ") + QString::fromUtf8(e.what());
    }
    // Reached after a logged exception and also, without a log line, after a reply that was
    // refused or held no array.
    co_return std::nullopt;
}

QCoro::Task<Json> RestaurantApiService::getMenuItemFormOptions()
{
    co_return co_await get(kMenuItems + QStringLiteral("/form-options"));
}

// Like the other write wrappers of this class here, this passes a default WriteIntent and flattens
// the Result with resultMap. Code that has its own intent or needs the typed error calls the api
// function directly.
QCoro::Task<Json> RestaurantApiService::createMenuItem(Json fields)
{
    co_return resultMap(co_await api::createMenuItem(*this, std::move(fields), WriteIntent{}));
}

// Takes form fields as name and value pairs instead of a Json object, because the request is sent
// as multipart.
QCoro::Task<Json> RestaurantApiService::createMenuItemMultipart(QueryParams fields, QByteArray imageBytes,
                                                                QString imageFileName, QString imageFilePath)
{
    co_return resultMap(co_await api::createMenuItemWithPicture(*this, std::move(fields), std::move(imageBytes),
                                                                std::move(imageFileName), std::move(imageFilePath), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::updateMenuItem(qint64 itemId, Json fields)
{
    co_return resultMap(co_await api::updateMenuItem(*this, itemId, std::move(fields), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::updateMenuItemMultipart(qint64 itemId, QueryParams fields,
                                                                QByteArray imageBytes, QString imageFileName,
                                                                QString imageFilePath)
{
    co_return resultMap(co_await api::updateMenuItemWithPicture(*this, itemId, std::move(fields),
                                                                std::move(imageBytes), std::move(imageFileName),
                                                                std::move(imageFilePath), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::toggleMenuItemStatus(qint64 itemId, bool available)
{
    co_return resultMap(co_await api::toggleMenuItemStatus(*this, itemId, available, WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::deleteMenuItem(qint64 itemId)
{
    co_return resultMap(co_await api::deleteMenuItem(*this, itemId, WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::bulkImportMenuItems(QByteArray fileBytes, QString fileName, QString filePath,
                                                            QString kitchen)
{
    co_return resultMap(co_await api::bulkImportMenuItems(*this, std::move(fileBytes), std::move(fileName),
                                                          std::move(filePath), std::move(kitchen), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::createMenu(Json fields)
{
    co_return resultMap(co_await api::createMenu(*this, std::move(fields), WriteIntent{}));
}

// ---- item categories -------------------------------------------------------------

QCoro::Task<QList<Json>> RestaurantApiService::getItemCategories(QString *failed)
{
    QList<Json> categories;
    // Every failure leaves through this helper, which stores the reason if the caller gave a place
    // for it and returns an empty list. The pointer is written while the coroutine runs, so its
    // target must live until the task has finished.
    const auto fail = [failed](const QString &why) {
        if (failed)
            *failed = why;
        return QList<Json>{};
    };
    // Cleared before the request so that an old message cannot survive a successful read. This is
    // how a caller tells an empty category list from a failed load.
    if (failed)
        failed->clear();
    try {
        const Json reply = co_await get(kItemCategories);
        const Json *list = JsonReader::first(reply, {"item_categories", "categories", "data"});
        // The status is not checked: an array is accepted even if the reply marks itself false.
        // Without an array, the backend's message becomes the reason; one made only of spaces is
        // trimmed away and gives way to the fixed sentence.
        if (!JsonReader::isArray(list)) {
            const QString message = JsonReader::text(JsonReader::get(reply, "message"), QString()).trimmed();
            co_return fail(message.isEmpty() ? QStringLiteral("The reply held no category list.") : message);
        }
        for (const Json &element : *list) {
            // All or nothing: one element that is not an object discards those already collected.
            // Two good categories followed by a string give an empty list and a reason, not a list
            // of two.
            if (!element.is_object())
                co_return fail(QStringLiteral("The reply held a category that could not be read."));
            categories.append(element);
        }
    } catch (const std::exception &e) {
        co_return fail(QString::fromUtf8(e.what()));
    }
    co_return categories;
}

QCoro::Task<Json> RestaurantApiService::createItemCategory(Json fields)
{
    co_return resultMap(co_await api::createItemCategory(*this, std::move(fields), WriteIntent{}));
}

// The id is a JsonValue, not the qint64 used for items and taxes, and is handed on unchanged until
// path() builds the address from it.
QCoro::Task<Json> RestaurantApiService::updateItemCategoryApi(JsonValue categoryId, Json fields)
{
    co_return resultMap(co_await api::updateItemCategory(*this, std::move(categoryId), std::move(fields), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::deleteItemCategoryApi(JsonValue categoryId)
{
    co_return resultMap(co_await api::deleteItemCategory(*this, std::move(categoryId), WriteIntent{}));
}

// ---- taxes -------------------------------------------------------------------------

QCoro::Task<Json> RestaurantApiService::getTaxes()
{
    // The reply is returned unread, so checking its status and finding the list are left to the
    // caller.
    co_return co_await get(kTaxes);
}

QCoro::Task<Json> RestaurantApiService::createTax(Json fields)
{
    co_return resultMap(co_await api::createTax(*this, std::move(fields), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::updateTax(qint64 taxId, Json fields)
{
    co_return resultMap(co_await api::updateTax(*this, taxId, std::move(fields), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::deleteTax(qint64 taxId)
{
    co_return resultMap(co_await api::deleteTax(*this, taxId, WriteIntent{}));
}

namespace api {

// The functions in this namespace carry the caller's intent along and return the Result whole, so
// a failure keeps details such as mayHaveArrived that the Json wrappers do not expose as a typed
// error.
QCoro::Task<Result<Json>> createTax(RestaurantApiService &client, Json fields, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::createTax, intent, "POST", kTaxes, std::move(fields));
}

QCoro::Task<Result<Json>> updateTax(RestaurantApiService &client, qint64 taxId, Json fields, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::updateTax, intent, "PUT", path(kTaxes, taxId), std::move(fields));
}

QCoro::Task<Result<Json>> deleteTax(RestaurantApiService &client, qint64 taxId, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::deleteTax, intent, "DELETE", path(kTaxes, taxId));
}

QCoro::Task<Result<Json>> createItemCategory(RestaurantApiService &client, Json fields, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::createItemCategory, intent, "POST", kItemCategories, std::move(fields));
}

QCoro::Task<Result<Json>> updateItemCategory(RestaurantApiService &client, JsonValue categoryId, Json fields, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::updateItemCategory, intent, "PUT", path(kItemCategories, categoryId),
                            std::move(fields));
}

QCoro::Task<Result<Json>> deleteItemCategory(RestaurantApiService &client, JsonValue categoryId, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::deleteItemCategory, intent, "DELETE", path(kItemCategories, categoryId));
}

QCoro::Task<Result<Json>> createMenu(RestaurantApiService &client, Json fields, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::createMenu, intent, "POST", QStringLiteral("/api/v1/menus"),
                            std::move(fields));
}

QCoro::Task<Result<Json>> createMenuItem(RestaurantApiService &client, Json fields, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::createMenuItem, intent, "POST", kMenuItems, std::move(fields));
}

// Goes through write() with a multipart request instead of send(), yet uses the same ApiOperation
// as the JSON form, so both count as one kind of operation.
QCoro::Task<Result<Json>> createMenuItemWithPicture(RestaurantApiService &client, QueryParams fields,
                                                    QByteArray imageBytes, QString imageFileName,
                                                    QString imageFilePath, WriteIntent intent)
{
    co_return co_await write(
        client, ApiOperation::createMenuItem, intent,
        multipartWrite(kMenuItems, itemUpload(std::move(fields), std::move(imageBytes), std::move(imageFileName),
                                      std::move(imageFilePath))));
}

// Updates use POST on the item's path, in the JSON and the multipart form alike, while taxes and
// categories are updated with PUT.
QCoro::Task<Result<Json>> updateMenuItem(RestaurantApiService &client, qint64 itemId, Json fields, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::updateMenuItem, intent, "POST", path(kMenuItems, itemId),
                            std::move(fields));
}

QCoro::Task<Result<Json>> updateMenuItemWithPicture(RestaurantApiService &client, qint64 itemId, QueryParams fields,
                                                    QByteArray imageBytes, QString imageFileName,
                                                    QString imageFilePath, WriteIntent intent)
{
    co_return co_await write(
        client, ApiOperation::updateMenuItem, intent,
        multipartWrite(path(kMenuItems, itemId), itemUpload(std::move(fields), std::move(imageBytes), std::move(imageFileName),
                                      std::move(imageFilePath))));
}

// Uploads a file of dishes, trying up to three names for the file field one after another. The
// loop is built to avoid a second import: it goes on only after a refusal that names a different
// field.
QCoro::Task<Result<Json>> bulkImportMenuItems(RestaurantApiService &client, QByteArray fileBytes, QString fileName,
                                              QString filePath, QString kitchen, WriteIntent intent)
{
    QueryParams fields;
    // The kitchen goes out under two names, and as an id too when the text reads as an integer:
    // "3" adds three fields, "Grill" two, and an empty text none.
    if (!kitchen.isEmpty()) {
        fields.append({QStringLiteral("kitchen_type"), kitchen});
        fields.append({QStringLiteral("kitchen"), kitchen});
        if (JsonReader::parseInteger(kitchen))
            fields.append({QStringLiteral("kitchen_id"), kitchen});
    }
    const QString endpoint = kMenuItems + QStringLiteral("/bulk-import");
    // Copies the fields and the bytes instead of moving them, because each attempt needs the
    // complete upload again.
    auto upload = [&](const QString &fileField) {
        MultipartUpload out;
        out.fields = fields;
        out.fileField = fileField;
        out.fileBytes = fileBytes;
        out.filePath = filePath;
        out.fileName = fileName;
        return out;
    };

    // The backend names the file field in one of three ways. Another name is
    // tried only when the refusal asks for a file field that was not sent; any
    // other refusal is about the file itself and comes back as it is. A reply
    // the operation accepts ends the tries: the file was taken, and posting it
    // again would import the dishes twice.
    const QStringList fileFields{QStringLiteral("file"), QStringLiteral("csv_file"), QStringLiteral("upload_file")};
    // True when the errors name one of the known fields other than the one just sent. After
    // sending "file", an error on "csv_file" asks for another try; an error on "file" alone means
    // the file itself was refused.
    const auto asksForAnotherField = [&fileFields](const Json &reply, const QString &sent) {
        const Json *errors = JsonReader::object(reply, "errors");
        if (!errors)
            return false;
        return std::any_of(fileFields.begin(), fileFields.end(), [&](const QString &field) {
            return field != sent && errors->contains(field.toStdString());
        });
    };
    // An unreadable file on the first attempt reaches the caller. Another
    // name is tried only after a refusal: after an answer that leaves the
    // outcome open the file may have been taken.
    const auto importAs = [&](const QString &fileField) {
        return write(client, ApiOperation::bulkImportMenuItems, intent, multipartWrite(endpoint, upload(fileField)));
    };
    Result<Json> last = co_await importAs(fileFields.first());
    for (qsizetype i = 1; i < fileFields.size(); ++i) {
        // The test of last comes first because error() is meaningful only on a failure. The field
        // just sent is at i - 1. The names are tried in list order, not picked from the errors: if
        // the first refusal asks for "upload_file", "csv_file" is still sent next.
        if (last || last.error().mayHaveArrived || !asksForAnotherField(replyOf(last.error()), fileFields.at(i - 1)))
            break;
        try {
            last = co_await importAs(fileFields.at(i));
        } catch (const std::exception &) {
            // The assignment did not happen, so last still holds the previous refusal, and that is
            // what the caller receives instead of the exception.
            break;
        }
    }
    co_return last;
}

// Sets the state instead of flipping it, despite the path: the caller passes the availability
// wanted, so repeating the call asks for the same state.
QCoro::Task<Result<Json>> toggleMenuItemStatus(RestaurantApiService &client, qint64 itemId, bool available, WriteIntent intent)
{
    Json body = Json::object();
    // Sent as the number 1 or 0, not as a JSON boolean.
    body["is_available"] = available ? 1 : 0;
    co_return co_await send(client, ApiOperation::toggleMenuItemStatus, intent, "POST",
                            path(kMenuItems, itemId) + QStringLiteral("/toggle-status"), std::move(body));
}

QCoro::Task<Result<Json>> deleteMenuItem(RestaurantApiService &client, qint64 itemId, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::deleteMenuItem, intent, "DELETE", path(kMenuItems, itemId));
}

} // namespace api
} // namespace dinevo
