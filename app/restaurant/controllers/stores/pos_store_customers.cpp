// The POS's own customer look-ups and saves, and an order's UPI code: the
// requests the POS dialogs make, each under the session it was asked in.
#include "restaurant/controllers/stores/pos_store.h"

#include "restaurant/controllers/session_scope.h"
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

// The text under key; none when absent or null; throws on another kind.
std::optional<QString> textOf(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw std::runtime_error("not a text");
    return QString::fromStdString(it->get<std::string>());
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

QCoro::Task<Result<RestaurantCustomer>> PosStore::saveCustomer(PosCustomerForm form)
{
    auto *client = Get::find<RestaurantApiService>();
    if (!client)
        co_return ApiError{.kind = ApiErrorKind::network};
    const ctl::SessionScope scope(_context);
    Json body = Json::object();
    body["name"] = form.name.toStdString();
    body["phone"] = form.phone.toStdString();
    body["phone_code"] = form.phoneCode.toStdString();
    body["email"] = form.email.toStdString();
    body["address"] = form.address.toStdString();
    try {
        const Json reply = co_await client->post(QStringLiteral("/api/v1/pos/customers"), body);
        if (!scope.current())
            co_return ApiError{.kind = ApiErrorKind::dropped};
        const auto status = reply.is_object() ? reply.find("status") : reply.end();
        const bool ok = reply.is_object() && status != reply.end() && status->is_boolean() && status->get<bool>();
        const auto customerIt = reply.is_object() ? reply.find("customer") : reply.end();
        if (ok && customerIt != reply.end() && !customerIt->is_null()) {
            if (!customerIt->is_object())
                throw std::runtime_error("customer is not a map");
            const Json &c = *customerIt;
            RestaurantCustomer record;
            if (const auto id = c.find("id"); id != c.end() && !id->is_null())
                record.id = id->is_string() ? QString::fromStdString(id->get<std::string>()) : QString::fromStdString(id->dump());
            record.name = textOf(c, "name").value_or(form.name);
            record.phone = textOf(c, "phone").value_or(form.phone);
            record.email = textOf(c, "email").value_or(form.email);
            record.deliveryAddress = textOf(c, "delivery_address").value_or(form.address);
            co_return record;
        }
        // Only the message as the backend wrote it is the refusal's text.
        QString message;
        if (reply.is_object())
            if (const auto m = reply.find("message"); m != reply.end() && m->is_string())
                message = QString::fromStdString(m->get<std::string>());
        ApiError refused = api::loadFailure(reply, message);
        // A reply that is not the backend's own word leaves open whether
        // the customer was stored.
        refused.mayHaveArrived = refused.kind != ApiErrorKind::refused;
        co_return refused;
    } catch (...) {
        if (!scope.current())
            co_return ApiError{.kind = ApiErrorKind::dropped};
    }
    co_return ApiError{.kind = ApiErrorKind::unreadable};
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
