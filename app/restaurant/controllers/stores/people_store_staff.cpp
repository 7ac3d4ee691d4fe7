// Staff: add, edit (shown at once, put back when refused) and remove. The
// list load with its roles is people_store.cpp.

#include "restaurant/controllers/stores/people_store.h"

#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/restaurant_controller_backoffice_frame.h"
#include "restaurant/controllers/session_scope.h"
#include "restaurant/controllers/store_context.h"
#include "restaurant/controllers/stores/session_store.h"

#include "platform/property_group.h"
#include "restaurant/services/api_operations.h"
#include "restaurant/services/restaurant_api_service.h"

#include <nlohmann/json.hpp>

namespace dinevo {

namespace bo = backoffice;

namespace {

QString phoneDigits(const QString &phone)
{
    QString digits;
    for (const QChar c : phone) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits.isEmpty() ? phone : digits;
}

// The body of add and edit; the password keys only when a password is given.
Json staffBody(const PeopleStore::StaffForm &form, const QString &internalRole, const QString &password)
{
    Json body = Json::object();
    body["name"] = form.name.toStdString();
    body["role"] = internalRole.toStdString();
    body["role_name"] = internalRole.toStdString();
    body["phone"] = form.phone.toStdString();
    body["phone_number"] = phoneDigits(form.phone).toStdString();
    body["email"] = form.email.toStdString();
    body["phone_code"] = QString(form.phoneCode).remove(QLatin1Char('+')).toStdString();
    if (!password.isEmpty()) {
        body["password"] = password.toStdString();
        body["password_confirmation"] = password.toStdString();
    }
    return body;
}

} // namespace

QCoro::Task<bool> PeopleStore::addStaff(StaffForm form, WriteIntent intent)
{
    const ctl::SessionScope scope(_context);
    // Every account gets the password its creator chose; there is no default.
    if (form.password.isEmpty()) {
        bo::toastError(QStringLiteral("Password is required"));
        co_return false;
    }
    isStaffLoading = true;
    bool reload = false;
    if (RestaurantApiService *client = co_await ctl::readyApi(_context, [](const QString &error) {
            bo::toastError(QStringLiteral("Error adding staff: ") + error);
            bo::logFailure(QStringLiteral("addStaff"), error);
        })) {
        const QString role = _session.resolveRoleInternalName(form.role);
        const Result<Json> added = co_await api::createStaff(*client, staffBody(form, role, form.password), intent);
        if (!scope.current())
            co_return false;
        if (added) {
            bo::toastSuccess(form.name + QStringLiteral(" added to staff"));
            reload = true;
        } else {
            bo::toastError(added.error().message);
        }
    }
    if (reload)
        co_await fetchStaffApi();
    isStaffLoading = false;
    co_return reload;
}

QCoro::Task<bool> PeopleStore::updateStaff(StaffForm form, WriteIntent intent)
{
    const ctl::SessionScope scope(_context);
    // Shown at once; the old entry goes back when the backend refuses.
    std::optional<RestaurantStaff> kept;
    qsizetype keptIndex = -1;
    {
        auto list = staff.value();
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (list.at(i).id == form.id) {
                kept = list.at(i);
                keptIndex = i;
                RestaurantStaff edited = *kept;
                edited.name = form.name;
                edited.roleName = form.role;
                edited.phoneNumber = form.phone;
                edited.email = form.email;
                edited.phoneCode = form.phoneCode;
                list[i] = edited;
                staff = std::move(list);
                break;
            }
        }
    }
    const auto putBack = [this, &kept, &keptIndex, &form] {
        if (!kept)
            return;
        auto list = staff.value();
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (list.at(i).id == form.id) {
                list[i] = *kept;
                staff = std::move(list);
                return;
            }
        }
        list.insert(std::min(keptIndex, list.size()), *kept);
        staff = std::move(list);
    };

    isStaffLoading = true;
    bool reload = false;
    bool accepted = false;
    if (RestaurantApiService *ready = co_await ctl::readyApi(_context, [&](const QString &error) {
            putBack();
            bo::toastError(QStringLiteral("Error updating staff: ") + error);
            bo::logFailure(QStringLiteral("updateStaff"), error);
        })) {
        RestaurantApiService &client = *ready;
        const QString role = _session.resolveRoleInternalName(form.role);
        // The edit counts only when the details were taken, and the role too
        // when it changed (a member not in the list counts as changed).
        const bool roleChanged = !kept || _session.resolveRoleInternalName(kept->roleName) != role;
        const Result<Json> details = co_await api::updateStaff(client, form.id, staffBody(form, role, form.password),
                                                               intent);
        if (!scope.current())
            co_return false;
        if (!details) {
            putBack();
            bo::toastError(details.error().message);
        } else {
            // The details are stored whatever the role request answers: reload either way.
            reload = true;
            const Result<Json> roleSaved = co_await api::updateStaffRole(client, form.id, role, WriteIntent{});
            if (!scope.current())
                co_return false;
            if (roleChanged && !roleSaved) {
                bo::toastError(roleSaved.error().message);
            } else {
                bo::toastSuccess(QStringLiteral("Updated staff details for ") + form.name);
                accepted = true;
            }
        }
    }
    if (reload)
        co_await fetchStaffApi();
    isStaffLoading = false;
    co_return accepted;
}

QCoro::Task<void> PeopleStore::deleteStaff(QString staffId)
{
    const ctl::SessionScope scope(_context);
    std::optional<RestaurantStaff> kept;
    {
        auto list = staff.value();
        for (const RestaurantStaff &member : list) {
            if (member.id == staffId) {
                kept = member;
                break;
            }
        }
        if (kept) {
            list.removeIf([&](const RestaurantStaff &member) { return member.id == staffId; });
            staff = std::move(list);
        }
    }
    const auto putBack = [this, &kept] {
        if (!kept)
            return;
        auto list = staff.value();
        list.append(*kept);
        staff = std::move(list);
    };

    RestaurantApiService *client = co_await ctl::readyApi(_context, [&](const QString &error) {
        putBack();
        bo::toastError(QStringLiteral("Error deleting staff: ") + error);
        bo::logFailure(QStringLiteral("deleteStaff"), error);
    });
    if (!client)
        co_return;
    const Result<Json> deleted = co_await api::deleteStaff(*client, staffId, WriteIntent{});
    if (!scope.current())
        co_return;
    if (deleted) {
        staffMemberRemoved.announce(staffId);
        bo::toastSuccess((kept ? kept->name : QStringLiteral("Staff")) + QStringLiteral(" removed from staff"));
    } else {
        putBack();
        bo::toastError(deleted.error().message);
    }
}

} // namespace dinevo
