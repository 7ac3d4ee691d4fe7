// Staff: add, edit (shown at once, put back unless taken) and remove. Each
// answers what came of it and says nothing: the staff screens say it. The
// list load with its roles is people_store.cpp.

#include "restaurant/controllers/store_event.h"
#include "restaurant/controllers/stores/people_store.h"

#include "restaurant/controllers/session_scope.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/write.h"

#include "restaurant/services/api_operations.h"
#include "restaurant/services/restaurant_api_service.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace dinevo {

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

// The member an edit changed, as the list held it, and where.
struct KeptStaff {
    std::optional<RestaurantStaff> member;
    qsizetype index = -1;
};

// Shows the edit at once on the member with the form's id; what it replaced
// is kept (nothing when the list does not hold the member).
KeptStaff showStaffEdit(QProperty<QList<RestaurantStaff>> &staff, const PeopleStore::StaffForm &form)
{
    KeptStaff kept;
    auto list = staff.value();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).id == form.id) {
            kept.member = list.at(i);
            kept.index = i;
            RestaurantStaff edited = *kept.member;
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
    return kept;
}

// The kept member goes back in place of the edit, or where it was when the
// list no longer holds it.
void putBackStaff(QProperty<QList<RestaurantStaff>> &staff, const KeptStaff &kept, const QString &id)
{
    if (!kept.member)
        return;
    auto list = staff.value();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).id == id) {
            list[i] = *kept.member;
            staff = std::move(list);
            return;
        }
    }
    list.insert(std::min(kept.index, list.size()), *kept.member);
    staff = std::move(list);
}

} // namespace

QCoro::Task<Result<Done>> PeopleStore::addStaff(StaffForm form, WriteIntent intent)
{
    // Every account gets the password its creator chose; there is no default.
    // Refused here, before anything is sent.
    if (form.password.isEmpty())
        co_return ApiError{.kind = ApiErrorKind::refused, .message = QStringLiteral("Password is required")};
    isStaffLoading = true;
    const QString role = _session.resolveRoleInternalName(form.role);
    const Result<Json> added = co_await ctl::write(
        _context, ApiOperation::createStaff, intent,
        {.send = [&](RestaurantApiService &client,
                     WriteIntent intent) { return api::createStaff(client, staffBody(form, role, form.password), intent); }});
    if (!added) {
        if (added.error().kind != ApiErrorKind::dropped)
            isStaffLoading = false;
        co_return added.error();
    }
    co_await fetchStaffApi();
    isStaffLoading = false;
    co_return Done{};
}

QCoro::Task<Result<Done>> PeopleStore::updateStaff(StaffForm form, WriteIntent intent)
{
    // Shown at once; the old entry goes back on any answer that does not
    // prove the details were taken (a refusal, no connection, no answer in
    // time). An answer after a sign-out puts nothing back.
    const KeptStaff kept = showStaffEdit(staff, form);

    isStaffLoading = true;
    const ctl::SessionScope scope(_context);
    const QString role = _session.resolveRoleInternalName(form.role);
    // The edit counts only when the details were taken, and the role too
    // when it changed (a member not in the list counts as changed).
    const bool roleChanged = !kept.member || _session.resolveRoleInternalName(kept.member->roleName) != role;
    RestaurantApiService *client = nullptr;
    const Result<Json> details = co_await ctl::write(
        _context, ApiOperation::updateStaff, intent,
        {.send = [&](RestaurantApiService &ready, WriteIntent intent) {
             client = &ready;
             return api::updateStaff(ready, form.id, staffBody(form, role, form.password), intent);
         }});
    if (!details) {
        if (details.error().kind != ApiErrorKind::dropped) {
            putBackStaff(staff, kept, form.id);
            isStaffLoading = false;
        }
        co_return details.error();
    }
    // The details are stored whatever the role request answers: reload either way.
    const Result<Json> roleSaved = co_await api::updateStaffRole(*client, form.id, role, WriteIntent{});
    if (!scope.current())
        co_return ApiError{.kind = ApiErrorKind::dropped};
    co_await fetchStaffApi();
    isStaffLoading = false;
    if (roleChanged && !roleSaved)
        co_return roleSaved.error();
    co_return Done{};
}

QCoro::Task<Result<Done>> PeopleStore::deleteStaff(QString staffId)
{
    // Taken out at once; back at the end of the list on any answer that does
    // not prove the removal. An answer after a sign-out puts nothing back.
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
    const Result<Json> deleted = co_await ctl::write(
        _context, ApiOperation::deleteStaff, WriteIntent{},
        {.send = [&](RestaurantApiService &client,
                     WriteIntent intent) { return api::deleteStaff(client, staffId, intent); }});
    if (deleted) {
        staffMemberRemoved.announce(staffId);
        co_return Done{};
    }
    if (kept && deleted.error().kind != ApiErrorKind::dropped) {
        auto list = staff.value();
        list.append(*kept);
        staff = std::move(list);
    }
    co_return deleted.error();
}

} // namespace dinevo
