// Taxes: add, edit and delete. The tax load (with its form-options fallback
// and the POS tax seeding) is one of the back-office loads.

#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/controllers/restaurant_controller_backoffice_frame.h"

#include "restaurant/services/api_operations.h"

#include <nlohmann/json.hpp>

namespace dinevo {

namespace bo = backoffice;

namespace {

// Create and update send the same body. The name goes out without blanks around it, so " GST "
// becomes "GST", and percent stays a JSON number.
Json taxBody(const QString &name, double percent)
{
    Json body = Json::object();
    body["tax_name"] = name.trimmed().toStdString();
    body["percent"] = percent;
    return body;
}

} // namespace

// The name is taken by value because the request lambda refers to it while the coroutine is
// suspended; a reference to the caller's string could dangle by then.
QCoro::Task<bool> RestaurantController::createTaxApi(QString taxName, double percent)
{
    const bool saved = co_await bo::sendChange(
        *this, [&](RestaurantApiService &api) { return api::createTax(api, taxBody(taxName, percent)); },
        QStringLiteral("Tax added successfully"), QStringLiteral("Error adding tax: "));
    // sendChange hands back only success or failure, so the new record has to come from a reload.
    // The result reports the save, whatever the reload brings.
    if (saved)
        co_await fetchTaxesApi();
    co_return saved;
}

QCoro::Task<bool> RestaurantController::updateTaxApi(qint64 taxId, QString taxName, double percent)
{
    const bool saved = co_await bo::sendChange(
        *this, [&](RestaurantApiService &api) { return api::updateTax(api, taxId, taxBody(taxName, percent)); },
        QStringLiteral("Tax updated successfully"), QStringLiteral("Error updating tax: "));
    if (saved)
        co_await fetchTaxesApi();
    co_return saved;
}

QCoro::Task<bool> RestaurantController::deleteTaxApi(qint64 taxId)
{
    const bool deleted = co_await bo::sendChange(
        *this, [&](RestaurantApiService &api) { return api::deleteTax(api, taxId); },
        QStringLiteral("Tax deleted successfully"), QStringLiteral("Error deleting tax: "));
    if (!deleted)
        co_return false;
    // A delete needs no reload. The list is read after the wait, so the removal applies to what it
    // holds now and not to a copy from before the request.
    auto list = taxRecords.value();
    list.removeIf([&](const RestaurantTaxRecord &record) { return record.id == taxId; });
    taxRecords = std::move(list);
    co_return true;
}

} // namespace dinevo
