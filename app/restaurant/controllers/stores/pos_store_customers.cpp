// The POS's own customer look-ups and saves, and an order's UPI code: the
// requests the POS dialogs make, each under the session it was asked in.
#include "restaurant/controllers/stores/pos_store.h"

#include "restaurant/controllers/session_scope.h"
#include "restaurant/controllers/write.h"
#include "restaurant/services/api_operations.h"

#include "platform/get.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/models/restaurant_pos_models.h"
#include "restaurant/services/restaurant_api_service.h"

#include <nlohmann/json.hpp>

#include <QDebug>

#include <exception>
#include <stdexcept>

namespace dinevo {

namespace {

// The text under key; none when absent or null (the save's rule lets only
// texts through).
std::optional<QString> textOf(const Json &object, const char *key)
{
    const Json *value = JsonReader::get(object, key);
    if (!value || !value->is_string())
        return std::nullopt;
    return QString::fromStdString(value->get<std::string>());
}

} // namespace

QCoro::Task<Result<QList<PosCustomer>>> PosStore::searchCustomers(QString text)
{
    auto *client = Get::find<RestaurantApiService>();
    if (!client)
        co_return ApiError{.kind = ApiErrorKind::network};
    const ctl::SessionScope scope(_context);
    try {
        const Json reply = co_await client->getPosCustomerSearch(text);
        if (!scope.current())
            co_return ApiError{.kind = ApiErrorKind::dropped}; // found in the books of an earlier session
        // "customers" when "status" is true, else a "data" list; a reply
        // without either is no list of customers.
        const Json *list = JsonReader::array(reply, "customers");
        if (!JsonReader::isTrue(JsonReader::get(reply, "status")) || !list)
            list = JsonReader::array(reply, "data");
        if (!list)
            co_return api::loadFailure(reply, QString());
        QList<PosCustomer> found;
        for (const Json &element : *list)
            found.append(PosCustomer::fromJson(JsonReader::requireObject(element, "list element")));
        co_return found;
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("Search customer error: ") + QString::fromUtf8(error.what());
        if (!scope.current())
            co_return ApiError{.kind = ApiErrorKind::dropped};
        co_return ApiError{.kind = ApiErrorKind::unreadable};
    }
}

QCoro::Task<Result<RestaurantCustomer>> PosStore::saveCustomer(PosCustomerForm form, WriteIntent intent)
{
    Json body = Json::object();
    body["name"] = form.name.toStdString();
    body["phone"] = form.phone.toStdString();
    body["phone_code"] = form.phoneCode.toStdString();
    body["email"] = form.email.toStdString();
    body["address"] = form.address.toStdString();
    const Result<Json> saved = co_await ctl::write(
        _context, ApiOperation::posCustomer, std::move(intent),
        {.send = [&body](RestaurantApiService &client, WriteIntent intent) {
            return api::savePosCustomer(client, body, std::move(intent));
        }});
    if (!saved)
        co_return saved.error();
    // The customer as stored; a detail the reply leaves out is the one typed.
    const Json &c = saved->at("customer");
    RestaurantCustomer record;
    if (const Json *id = JsonReader::get(c, "id"); id && !id->is_null())
        record.id = JsonReader::textForm(*id);
    record.name = textOf(c, "name").value_or(form.name);
    record.phone = textOf(c, "phone").value_or(form.phone);
    record.email = textOf(c, "email").value_or(form.email);
    record.deliveryAddress = textOf(c, "delivery_address").value_or(form.address);
    co_return record;
}

QCoro::Task<Result<UpiCode>> PosStore::upiCode(qint64 orderId)
{
    try {
        auto *client = Get::find<RestaurantApiService>();
        if (!client)
            throw std::runtime_error("the backend client is not registered");
        const ctl::SessionScope scope(_context);
        const Json reply = co_await client->getUpiQr(orderId);
        if (!scope.current())
            co_return ApiError{.kind = ApiErrorKind::dropped}; // the code of an order of an earlier session
        const Json *qr = JsonReader::get(reply, "upi_qr_string");
        if (!JsonReader::isTrue(JsonReader::get(reply, "status")) || !qr)
            co_return api::loadFailure(reply, QString());
        co_return UpiCode{.qrString = JsonReader::textForm(*qr), .upiId = JsonReader::text(JsonReader::get(reply, "upi_id"))};
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("Error fetching UPI QR: ") + QString::fromUtf8(error.what());
    }
    co_return ApiError{.kind = ApiErrorKind::network};
}

} // namespace dinevo
