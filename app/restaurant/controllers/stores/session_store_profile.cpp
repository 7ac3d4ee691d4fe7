// The user's profile (with the photo), the password change and branches.

#include "restaurant/controllers/stores/session_store.h"

#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/restaurant_controller_backoffice_frame.h"
#include "restaurant/controllers/session_scope.h"
#include "restaurant/controllers/store_context.h"
#include "restaurant/controllers/write.h"
#include "restaurant/controllers/stores/outlet_store.h"

#include "platform/property_group.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/services/api_operations.h"

#include <nlohmann/json.hpp>

namespace dinevo {

namespace bo = backoffice;

// ---- profile ---------------------------------------------------------------------------

QCoro::Task<Result<Done>> SessionStore::fetchProfileApi()
{
    isProfileLoading = true;
    // Starts as success and is overwritten by a refusal or an error, so those paths meet at the
    // end, where the loading flag is lowered.
    Result<Done> answer = Done{};
    try {
        RestaurantApiService &api = _context.client();
        // Taken before the request, so that a reply for an earlier session or branch is noticed
        // before anything is stored.
        const ctl::SessionScope scope(_context);
        const Json reply = co_await api.getProfile();
        if (!scope.current())
            co_return ApiError{.kind = ApiErrorKind::dropped}; // a reply of an earlier session or branch
        const Json *userJson = JsonReader::object(reply, "user");
        if (ctl::isTrue(reply, "status") && userJson) {
            const RestaurantAuthUser user = RestaurantAuthUser::fromJson(*userJson);
            currentUser = user;
            co_await api.updateStoredUser(user);
            {
                // The group is closed before the next co_await, so no update stays open while the
                // coroutine waits. The same reason puts the later group after the restaurant has
                // been stored.
                PropertyUpdateGroup group;
                userName = user.name;
                userEmail = user.email;
                userPhone = user.phoneNumber.value_or(QString());
                const QString code = user.phoneCode.value_or(QString());
                // A missing and an empty code are treated alike: both show "91".
                userPhoneCode = code.isEmpty() ? QStringLiteral("91") : code;
                // A reply without a photo keeps the one shown, whereas a missing phone number
                // above clears the field.
                if (user.profilePhotoUrl && !user.profilePhotoUrl->isEmpty())
                    profilePhotoUrl = *user.profilePhotoUrl;
            }
            // A reply without a restaurant leaves the present one as it is; one without a branch
            // clears the active branch and its address.
            if (const Json *restaurant = JsonReader::object(reply, "restaurant")) {
                const RestaurantInfo info = RestaurantInfo::fromJson(*restaurant);
                currentRestaurant = info;
                restaurantName = info.name;
                co_await api.updateCurrentRestaurant(info);
            }
            PropertyUpdateGroup group;
            if (const Json *branchJson = JsonReader::object(reply, "branch")) {
                const RestaurantBranchInfo branch = RestaurantBranchInfo::fromJson(*branchJson);
                activeBranch = branch;
                activeBranchName = branch.name;
                if (branch.address && !branch.address->isEmpty())
                    branchAddress = *branch.address;
            } else {
                activeBranch = std::nullopt;
                branchAddress = QString();
            }
        } else {
            answer = ApiError{.kind = ApiErrorKind::refused};
        }
    } catch (const std::exception &e) {
        // Storing the user or the restaurant can also end here, so currentUser may already be the
        // new one when a network error is reported.
        bo::logLine(QStringLiteral("Error fetching user profile: ") + bo::errorText(e));
        answer = ApiError{.kind = ApiErrorKind::network};
    }
    isProfileLoading = false;
    co_return answer;
}

// Sends the trimmed form and then shows what the backend returned, not what was typed, since the
// two may differ. The form is taken by value because it is still read after the wait.
QCoro::Task<Result<QString>> SessionStore::updateProfileApi(ProfileForm form)
{
    isProfileSaving = true;
    const QString name = form.name.trimmed();
    const QString email = form.email.trimmed();
    const QString phoneCode = form.phoneCode.trimmed();
    const QString phoneNumber = form.phoneNumber.trimmed();
    const Result<Json> result = co_await ctl::write(
        _context, ApiOperation::updateProfile, WriteIntent{},
        {.send = [&](RestaurantApiService &client, WriteIntent intent) {
             // No chosen photo is passed as an empty path.
             return api::updateProfile(client, email, name, phoneCode, phoneNumber, form.photoPath.value_or(QString()),
                                       intent);
         }});
    // Leaves before the properties are touched, since by now they belong to another session.
    if (!result && result.error().kind == ApiErrorKind::dropped)
        co_return result.error(); // the user who asked has signed out meanwhile
    if (result) {
        if (const Json *userJson = JsonReader::object(*result, "user")) {
            RestaurantAuthUser user;
            const std::optional<RestaurantAuthUser> current = currentUser.value();
            // Without a known user the reply is read as the whole record. Otherwise it is laid
            // over the known one, because it may name only some of the fields.
            if (!current) {
                user = RestaurantAuthUser::fromJson(*userJson);
            } else {
                // Gives nothing when the reply has no text under the key, and the known value then
                // stays. A reply with just a new name changes the name and keeps the email, phone
                // and photo.
                const auto field = [userJson](const char *key) {
                    return JsonReader::text(JsonReader::get(*userJson, key));
                };
                RestaurantAuthUser::Changes changes;
                changes.name = field("name").value_or(current->name);
                changes.email = field("email").value_or(current->email);
                changes.phoneCode = field("phone_code") ? field("phone_code") : current->phoneCode;
                changes.phoneNumber = field("phone_number") ? field("phone_number") : current->phoneNumber;
                changes.profilePhotoUrl =
                    field("profile_photo_url") ? field("profile_photo_url") : current->profilePhotoUrl;
                user = current->copyWith(changes);
            }
            currentUser = user;
            co_await _context.client().updateStoredUser(user);
            // Opened after the user has been stored, so it does not span that wait.
            PropertyUpdateGroup group;
            userName = user.name;
            userEmail = user.email;
            // Absent values leave the shown ones alone, unlike fetchProfileApi, which clears a
            // missing phone number.
            if (user.phoneNumber)
                userPhone = *user.phoneNumber;
            if (user.phoneCode)
                userPhoneCode = *user.phoneCode;
            if (user.profilePhotoUrl)
                profilePhotoUrl = *user.profilePhotoUrl;
        }
        // Applies after any successful save, also when the reply carries no user. A blank address
        // keeps the one shown.
        if (!form.address.trimmed().isEmpty())
            branchAddress = form.address.trimmed();
    }
    isProfileSaving = false;
    co_return ctl::replyMessage(result);
}

// Changes the shown photo alone and sends nothing; an empty optional removes it.
void SessionStore::updateProfileImage(std::optional<QString> path)
{
    profilePhotoUrl = std::move(path);
}

// The passwords are held by value in the coroutine, because the send function refers to them while
// the request is under way. None of them is put into a property of the store.
QCoro::Task<Result<QString>> SessionStore::changePasswordApi(QString currentPassword, QString newPassword,
                                                           QString newPasswordConfirmation)
{
    isChangingPassword = true;
    const Result<Json> result = co_await ctl::write(
        _context, ApiOperation::changePassword, WriteIntent{},
        {.send = [&](RestaurantApiService &client, WriteIntent intent) {
             return api::changePassword(client, currentPassword, newPassword, newPasswordConfirmation, intent);
         }});
    if (!result && result.error().kind == ApiErrorKind::dropped)
        co_return result.error(); // the user who asked has signed out meanwhile
    isChangingPassword = false;
    co_return ctl::replyMessage(result);
}

// ---- branches ---------------------------------------------------------------------------

QCoro::Task<Result<QString>> SessionStore::createBranchApi(Json body, WriteIntent intent)
{
    // The caller's intent is passed on to the request, where updateBranchApi and deleteBranchApi
    // make a fresh one themselves.
    const Result<QString> saved = ctl::replyMessage(co_await ctl::write(
        _context, ApiOperation::createBranch, intent, {.send = [&body](RestaurantApiService &client, WriteIntent intent) {
            return api::createBranch(client, body, intent);
        }}));
    // The branches are read again only after a success. The caller gets the answer of the write,
    // so a failed reload does not turn a saved branch into an error.
    if (saved)
        co_await fetchBranchesApi();
    co_return saved;
}

QCoro::Task<Result<QString>> SessionStore::updateBranchApi(qint64 branchId, Json body)
{
    const Result<QString> saved =
        co_await ctl::silentWrite(_context, ApiOperation::updateBranch, [&](RestaurantApiService &client) {
            // The body is used by reference; it is a parameter held by this coroutine, so it lasts
            // until the write has finished.
            return api::updateBranch(client, branchId, body, WriteIntent{});
        });
    if (saved)
        co_await fetchBranchesApi();
    co_return saved;
}

QCoro::Task<Result<QString>> SessionStore::deleteBranchApi(qint64 branchId)
{
    const Result<QString> deleted =
        co_await ctl::silentWrite(_context, ApiOperation::deleteBranch, [branchId](RestaurantApiService &client) {
            return api::deleteBranch(client, branchId, WriteIntent{});
        });
    // The list is not changed beforehand, unlike in deleteRoleApi, so a failed deletion has
    // nothing to put back.
    if (deleted)
        co_await fetchBranchesApi();
    co_return deleted;
}

// Takes over only what the read brought: an empty name or a missing record keeps the present
// value. The group lets the name and the record change in one update.
void SessionStore::takeRestaurant(const RestaurantRead &read)
{
    PropertyUpdateGroup group;
    if (!read.name.isEmpty())
        restaurantName = read.name;
    if (read.record)
        currentRestaurant = read.record;
}

} // namespace dinevo
