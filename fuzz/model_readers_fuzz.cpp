// Feeds arbitrary bytes to every record reader. A reader may raise
// ModelReadError on a structural mismatch; anything else (another exception,
// a crash, a sanitizer report) is a finding.

#include "platform/app_settings.h"
#include "platform/clock.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/models/restaurant_auth_model.h"
#include "restaurant/models/restaurant_dashboard_model.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/models/restaurant_pos_models.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

using namespace dinevo;

namespace {

// Swallows ModelReadError alone. Another exception type leaves the fuzz target and ends the run as
// a finding. Wrapping each reader separately means a mismatch in one does not keep the next from
// seeing the input.
template <class F>
void guarded(F &&read)
{
    try {
        read();
    } catch (const ModelReadError &) {
        // Expected for structural mismatches.
    }
}

// Offers the same value to each reader, whatever its JSON type, and then calls methods on the
// records that were read, since odd field values may only matter there.
void readEverything(const Json &json)
{
    // When fromJson() throws, the rest of this lambda is skipped, so the line methods run only on
    // orders that were read successfully.
    guarded([&] {
        const auto order = RestaurantOrder::fromJson(json);
        for (const auto &line : order.items) {
            (void)line.unitPrice(OrderType::takeaway);
            (void)line.totalPrice(OrderType::delivery);
            (void)line.cartKey();
        }
    });
    guarded([&] {
        const auto kot = RestaurantKOT::fromJson(json);
        (void)kot.displayKotNumber();
    });
    guarded([&] { (void)RestaurantKOTItem::fromJson(json); });
    guarded([&] {
        const auto item = PosItem::fromJson(json);
        const auto menuItem = item.toRestaurantMenuItem(3, {.fallbackCategoryName = QStringLiteral("x")});
        // Asks for each order type's price, including types for which the input gave none.
        for (auto type : orderTypeValues())
            (void)menuItem.getPriceForOrderType(type);
        (void)menuItem.effectivePrice();
        (void)menuItem.belongsToMenu(QStringLiteral(" Menu_Main "));
        (void)menuItem.categoryName();
    });
    guarded([&] {
        const auto table = PosTable::fromJson(json);
        (void)table.toRestaurantTable().qrData();
    });
    guarded([&] { (void)PosVariation::fromJson(json).toRestaurantVariation(); });
    guarded([&] { (void)PosModifierGroup::fromJson(json).toRestaurantModifierGroup(); });
    guarded([&] { (void)PosMenu::fromJson(json); });
    guarded([&] { (void)PosTax::fromJson(json).toRestaurantTaxRecord(); });
    guarded([&] { (void)PosDeliveryPlatform::fromJson(json); });
    guarded([&] { (void)PosOrderType::fromJson(json); });
    guarded([&] { (void)PosCustomer::fromJson(json).toRestaurantCustomer(); });
    // Converts the rows found inside a whole dashboard reply. The separate DashboardOrderListItem
    // call below reaches the same conversion without the input having to be wrapped in such a
    // reply.
    guarded([&] {
        const auto reply = RestaurantDashboardResponse::fromJson(json);
        for (const auto &row : reply.todayOrdersList)
            (void)row.toRestaurantOrder();
    });
    guarded([&] { (void)DashboardOrderListItem::fromJson(json).toRestaurantOrder(); });
    // Round trip: what toJson() writes is fed back to the matching reader. The two records are not
    // compared; the aim is to reach the writer and to read its output. User and restaurant may be
    // absent, hence the checks.
    guarded([&] {
        const auto login = RestaurantLoginResponse::fromJson(json);
        if (login.user)
            (void)RestaurantAuthUser::fromJson(login.user->toJson());
        if (login.restaurant)
            (void)RestaurantInfo::fromJson(login.restaurant->toJson());
        for (const auto &branch : login.branches)
            (void)RestaurantBranchInfo::fromJson(branch.toJson());
    });
    guarded([&] { (void)RestaurantAuthUser::fromJson(json).isAdmin(); });
    guarded([&] { (void)RestaurantInfo::fromJson(json).toJson(); });
    guarded([&] { (void)RestaurantBranchInfo::fromJson(json).toJson(); });
    guarded([&] { (void)RestaurantTable::fromJson(json).qrData(); });
    guarded([&] { (void)RestaurantArea::fromJson(json).toJson(); });
    guarded([&] { (void)RestaurantReservation::fromJson(json).toJson(); });
    guarded([&] { (void)RestaurantWaiterRequest::fromJson(json); });
    guarded([&] { (void)RestaurantStaff::fromJson(json); });
    guarded([&] {
        const auto role = RestaurantRole::fromJson(json);
        (void)role.name();
    });
    guarded([&] { (void)RestaurantPermission::fromJson(json).resolvedGroup(); });
    guarded([&] { (void)RestaurantCustomer::fromJson(json); });
    guarded([&] { (void)RestaurantDeliveryExecutive::fromJson(json).toJson(); });
    guarded([&] { (void)RestaurantPayment::fromJson(json); });
    // These methods work on dates and amounts straight from the input; the clock fixed in
    // LLVMFuzzerInitialize() helps a finding repeat.
    guarded([&] {
        const auto due = RestaurantDuePaymentRecord::fromJson(json);
        (void)due.isOverdue();
        (void)due.dueDaysRelative();
        (void)due.paidPercent();
    });
    guarded([&] { (void)RestaurantExpense::fromJson(json).toJson(); });
    guarded([&] { (void)RestaurantExpenseCategoryRecord::fromJson(json).toJson(); });
    guarded([&] { (void)RestaurantTaxRecord::fromJson(json).toJson(); });
    guarded([&] { (void)RestaurantSettingsData::fromJson(json); });
    guarded([&] { (void)RestaurantInvoiceTemplatesResponse::fromJson(json); });
}

} // namespace

// libFuzzer calls this once before the first input. C linkage is needed because it looks both
// functions up by their unmangled names.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    AppSettings::setBackendBaseUrl(QStringLiteral("https://pos.example.test"));
    AppSettings::setDefaultPayeeUpiId(QStringLiteral("payee@upi"));
    // A constant date, unlike the current time, lets a saved input behave the same on a later day.
    Clock::setFixed(QDateTime(QDate(2024, 6, 15), QTime(12, 0), Qt::UTC));
    return 0;
}

// Runs once per input within a single process. The bytes have no terminating zero, so the size
// must go along with the pointer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto *begin = reinterpret_cast<const char *>(data);
    // The text helpers see the raw bytes too.
    const QString text = QString::fromUtf8(begin, qsizetype(size));
    (void)JsonReader::parseInteger(text);
    (void)JsonReader::parseDecimal(text);
    (void)JsonReader::parseDateTime(text);
    (void)PosItem::normalizeImageUrl(text);
    (void)RestaurantRole::cleanRoleName(text);
    (void)KotStatusHelper::fromApi(text);

    // With exceptions off, malformed text yields a discarded value instead of a throw, so bad
    // syntax is not reported as a finding.
    const Json json = Json::parse(begin, begin + size, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded())
        return 0;
    readEverything(json);
    // Arrays of records, as list replies carry them.
    if (json.is_array()) {
        // Goes one level down: for [{"id": 1}, 5] the readers run three times, on the array, the
        // object and the number 5. Records in deeper arrays are not unpacked here.
        for (const Json &element : json)
            readEverything(element);
    }
    // Zero tells libFuzzer that the input may be kept in the corpus.
    return 0;
}
