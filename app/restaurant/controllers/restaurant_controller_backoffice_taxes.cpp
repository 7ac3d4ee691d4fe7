// Taxes: add, edit and delete. The tax load (with its form-options fallback
// and the POS tax seeding) is one of the back-office loads.

#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/controllers/restaurant_controller_backoffice_frame.h"

#include "restaurant/services/restaurant_api_service.h"

#include <nlohmann/json.hpp>

namespace dinevo {

namespace bo = backoffice;

namespace {

Json taxBody(const QString &name, double percent)
{
    Json body = Json::object();
    body["tax_name"] = name.trimmed().toStdString();
    body["percent"] = percent;
    return body;
}

} // namespace

QCoro::Task<bool> RestaurantController::createTaxApi(QString taxName, double percent)
{
    bool saved = false;
    try {
        RestaurantApiService &api = _api();
        const Json reply = co_await api.createTax(taxBody(taxName, percent));
        if (!bo::statusRule(reply)) {
            bo::toastError(bo::messageRule(reply, QStringLiteral("Failed to add tax")));
            co_return false;
        }
        bo::toastSuccess(bo::messageRule(reply, QStringLiteral("Tax added successfully")));
        saved = true;
    } catch (const std::exception &e) {
        bo::toastError(QStringLiteral("Error adding tax: ") + bo::errorText(e));
        co_return false;
    }
    if (saved)
        co_await fetchTaxesApi();
    co_return saved;
}

QCoro::Task<bool> RestaurantController::updateTaxApi(qint64 taxId, QString taxName, double percent)
{
    bool saved = false;
    try {
        RestaurantApiService &api = _api();
        const Json reply = co_await api.updateTax(taxId, taxBody(taxName, percent));
        if (!bo::statusRule(reply)) {
            bo::toastError(bo::messageRule(reply, QStringLiteral("Failed to update tax")));
            co_return false;
        }
        bo::toastSuccess(bo::messageRule(reply, QStringLiteral("Tax updated successfully")));
        saved = true;
    } catch (const std::exception &e) {
        bo::toastError(QStringLiteral("Error updating tax: ") + bo::errorText(e));
        co_return false;
    }
    if (saved)
        co_await fetchTaxesApi();
    co_return saved;
}

QCoro::Task<bool> RestaurantController::deleteTaxApi(qint64 taxId)
{
    try {
        RestaurantApiService &api = _api();
        const Json reply = co_await api.deleteTax(taxId);
        if (!bo::statusRule(reply)) {
            bo::toastError(bo::messageRule(reply, QStringLiteral("Failed to delete tax")));
            co_return false;
        }
        bo::toastSuccess(bo::messageRule(reply, QStringLiteral("Tax deleted successfully")));
        auto list = taxRecords.value();
        list.removeIf([&](const RestaurantTaxRecord &record) { return record.id == taxId; });
        taxRecords = std::move(list);
        co_return true;
    } catch (const std::exception &e) {
        bo::toastError(QStringLiteral("Error deleting tax: ") + bo::errorText(e));
        co_return false;
    }
}

} // namespace dinevo
