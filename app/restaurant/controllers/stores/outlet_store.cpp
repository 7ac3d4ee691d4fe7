// The outlet's settings, taxes, invoice templates and WhatsApp link. The
// loads keep what the screen showed when they fail; the invoice templates
// load also tells the user.

#include "restaurant/controllers/store_event.h"
#include "restaurant/controllers/stores/outlet_store.h"

#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/list_load.h"
#include "restaurant/controllers/restaurant_controller_backoffice_frame.h"
#include "restaurant/controllers/session_scope.h"
#include "restaurant/controllers/store_context.h"
#include "restaurant/controllers/write.h"

#include "platform/property_group.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/services/api_operations.h"
#include "restaurant/services/restaurant_api_service.h"

#include <QTimer>
#include <qcoro/qcorotimer.h>

#include <nlohmann/json.hpp>

namespace dinevo {

namespace bo = backoffice;

namespace {

// Holds the outlet's settings, taxes, invoice templates and WhatsApp state in properties and fills
// them from backend replies. A load passes ctl::load a send step and a store step that turns the
// JSON into properties; a save of the settings or of a tax reads the data back through the
// matching load. Busy flags go up before a request and come down after it, except when the result
// is `dropped`. That reply belongs to an earlier session, so the coroutine returns without
// touching a flag that the next session's work may have raised, and reset() is what lowers it.
Json taxBody(const QString &name, double percent)
{
    Json body = Json::object();
    body["tax_name"] = name.trimmed().toStdString();
    body["percent"] = percent;
    return body;
}

// A wait that does not end early (coarse timers may fire up to 5 % sooner).
QCoro::Task<void> waitFor(int ms)
{
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(ms);
    // The timer has to be running by now, because qCoro does not suspend on an inactive one. It is
    // a local of the coroutine, so it stays alive in the frame while the wait is suspended.
    co_await qCoro(timer).waitForTimeout();
}

} // namespace

// The store owns its events here; the header exposes them only as references.
struct OutletStore::Events {
    StoreEvent<OutletStore, RestaurantRead> restaurantRead;
    StoreEvent<OutletStore, QList<RestaurantTaxRecord>> taxesLoaded;
};

// _events is declared before the two references, so it is built first and they bind to live
// events.
OutletStore::OutletStore(const StoreContext &context)
    : _events(std::make_unique<Events>()),
      restaurantRead(_events->restaurantRead),
      taxesLoaded(_events->taxesLoaded),
      _context(context) {}

// Must stay in a file where Events is complete, since unique_ptr deletes it here.
OutletStore::~OutletStore() = default;

// Replaces the whole list and does not announce taxesLoaded, so taxes that came from the POS are
// not sent back to it.
void OutletStore::takeCatalogueTaxes(const QList<RestaurantTaxRecord> &records)
{
    taxRecords = records;
}

// Does not stop requests under way: their coroutines resume later and have to check for `dropped`
// themselves. A new busy flag must be added to the list below, or a dropped request would leave
// its button disabled for the next user.
void OutletStore::reset()
{
    restaurantSettings = std::nullopt;
    ctl::clear(taxRecords);
    ctl::clear(invoiceTemplates);
    activeInvoiceTemplate = QString();

    whatsAppStatus = QStringLiteral("unknown");
    whatsAppQr = QString();
    whatsAppAccountName = QString();
    ctl::clear(whatsAppInfo);

    // Work of the earlier session whose replies are dropped never clears its
    // flags.
    isSettingsSaving = false;
    isInvoiceTemplateUpdating = false;
    isWhatsAppTestSending = false;
    isWhatsAppRestarting = false;
    isWhatsAppLoggingOut = false;
    isSettingsLoading = false;
    isTaxesLoading = false;
    isInvoiceTemplatesLoading = false;
    isWhatsAppStatusLoading = false;
}

// ---- loads -----------------------------------------------------------------------------

QCoro::Task<Result<Done>> OutletStore::fetchRestaurantSettingsApi()
{
    // The flag stays up until the restaurant the reply names is kept with the session.
    isSettingsLoading = true;
    // The store step hands the restaurant out as the load's value, because keeping it with the
    // session has to be awaited and the step itself is a plain function.
    const Result<std::optional<RestaurantInfo>> loaded = co_await ctl::load<std::optional<RestaurantInfo>>(
        _context, ApiLoad::restaurantSettings, {},
        {.send = [](RestaurantApiService &api) { return api.getRestaurantSettings(); },
         .store = [this](const Json &reply) {
             const auto settings = RestaurantSettingsData::fromJson(reply);
             std::optional<RestaurantInfo> restaurant;
             if (ctl::isObject(reply, "restaurant"))
                 restaurant = RestaurantInfo::fromJson(reply.at("restaurant"));
             PropertyUpdateGroup group;
             restaurantSettings = settings;
             // A reply without taxes leaves the records alone: with three taxes held and an empty
             // list in the settings, the three stay.
             if (!settings.taxes.isEmpty())
                 taxRecords = settings.taxes;
             restaurantRead.announce({.name = settings.name, .record = restaurant});
             return restaurant;
         }});
    if (!loaded && loaded.error().kind == ApiErrorKind::dropped)
        co_return loaded.error(); // a reply of an earlier session or branch
    // Two levels are tested: the load succeeded, and its optional holds a restaurant. A reply
    // without one is still a success and skips the update.
    if (loaded && *loaded)
        co_await _context.client().updateCurrentRestaurant(**loaded);
    isSettingsLoading = false;
    if (!loaded)
        co_return loaded.error();
    co_return Done{};
}

QCoro::Task<Result<Done>> OutletStore::fetchTaxesApi()
{
    // The flag stays up while the menu-item form options stand in for taxes
    // that did not come.
    isTaxesLoading = true;
    // The bool carries no information beyond success; the records themselves are written in the
    // store step.
    const Result<bool> loaded = co_await ctl::load<bool>(
        _context, ApiLoad::taxes, {},
        {.send = [](RestaurantApiService &api) { return api.getTaxes(); },
         .store = [this](const Json &reply) {
             // at() throws when "taxes" is missing, before anything is assigned, so the earlier
             // records survive such a reply.
             taxRecords = ctl::readObjects<RestaurantTaxRecord>(reply.at("taxes"));
             return true;
         }});
    if (!loaded && loaded.error().kind == ApiErrorKind::dropped)
        co_return loaded.error(); // a reply of an earlier session or branch
    if (!loaded && loaded.error().kind == ApiErrorKind::network) {
        isTaxesLoading = false;
        co_return loaded.error();
    }
    Result<Done> answer = ctl::done(loaded);
    if (!loaded) {
        // The menu-item form options carry the taxes too; any trouble there
        // leaves the records as they were.
        const Result<bool> standIn = co_await ctl::load<bool>(
            _context, ApiLoad::formOptionTaxes, {},
            {.send = [](RestaurantApiService &api) { return api.getMenuItemFormOptions(); },
             .store = [this](const Json &options) {
                 // The list is looked for at the top level first, then inside "data". A missing or
                 // empty list leaves taxRecords unchanged.
                 const Json *taxes = ctl::value(options, "taxes");
                 if (!taxes && ctl::isObject(options, "data"))
                     taxes = ctl::value(options.at("data"), "taxes");
                 if (taxes && taxes->is_array() && !taxes->empty())
                     taxRecords = ctl::readObjects<RestaurantTaxRecord>(*taxes);
                 return true;
             }});
        if (!standIn && standIn.error().kind == ApiErrorKind::dropped)
            co_return standIn.error();
        if (standIn)
            answer = Done{};
    }
    // Announces what is held now, which can be records from an earlier read when both loads
    // failed.
    if (!taxRecords.value().isEmpty())
        taxesLoaded.announce(taxRecords.value());
    isTaxesLoading = false;
    co_return answer;
}

QCoro::Task<Result<Done>> OutletStore::fetchInvoiceTemplates(InvoiceTemplatesLoadOptions options)
{
    // With showLoading off no flag is passed, so the refresh does not show as loading.
    co_return ctl::done(co_await ctl::load<bool>(
        _context, ApiLoad::invoiceTemplates,
        {.flag = options.showLoading ? &isInvoiceTemplatesLoading : nullptr, .ready = ctl::Ready::service},
        {.send = [](RestaurantApiService &api) { return api.getInvoiceTemplates(); },
         .store = [this](const Json &reply) {
             const auto response = RestaurantInvoiceTemplatesResponse::fromJson(reply);
             PropertyUpdateGroup group;
             invoiceTemplates = response.data;
             activeInvoiceTemplate = response.activeTemplateId;
             return true;
         }}));
}

// ---- restaurant settings ---------------------------------------------------------------

QCoro::Task<Result<OutletStore::SettingsSaved>> OutletStore::updateRestaurantSettingsApi(RestaurantSettingsForm form)
{
    isSettingsSaving = true;
    // Taken before the first wait, so that current() can later tell whether the session that asked
    // is still the one signed in.
    const ctl::SessionScope scope(_context);
    QString notReady;
    // On failure the client is null and the callback has filled notReady, which becomes the
    // message of the error returned below.
    RestaurantApiService *client = co_await ctl::readyApi(
        _context, [&](const QString &error) { notReady = QStringLiteral("Error updating settings: ") + error; });
    if (!client) {
        isSettingsSaving = false;
        co_return ApiError{.kind = ApiErrorKind::network, .message = notReady};
    }
    // The name is always sent. The other fields are sent only when the form holds a value: an
    // address of " 12 Main Rd " goes as "12 Main Rd", while one left as nullopt adds no key and is
    // not checked after the save either.
    Json body = Json::object();
    body["name"] = form.name.trimmed().toStdString();
    // A field the form sends goes as it is, an emptied one as "".
    const auto optional = [&body](const char *key, const std::optional<QString> &value) {
        if (value)
            body[key] = value->trimmed().toStdString();
    };
    optional("phone_number", form.phoneNumber);
    optional("email", form.email);
    optional("address", form.address);
    optional("upi_id", form.upiId);
    optional("theme_hex", form.themeHex);

    const Result<Json> result =
        co_await api::updateRestaurantSettings(*client, body, form.logoPath.value_or(QString()), WriteIntent{});
    // Checked before the flag is touched, since isSettingsSaving may by now belong to the next
    // user's save.
    if (!scope.current())
        co_return ApiError{.kind = ApiErrorKind::dropped}; // the user who asked has signed out meanwhile
    if (!result) {
        isSettingsSaving = false;
        co_return result.error();
    }
    SettingsSaved saved{.message = ctl::textOf(*result, "message").value_or(QString())};
    if (const Json *restaurant = JsonReader::object(*result, "restaurant")) {
        const RestaurantInfo info = RestaurantInfo::fromJson(*restaurant);
        // Only the record is given; the name stays empty, which listeners take as no name given.
        restaurantRead.announce({.record = info});
        co_await client->updateCurrentRestaurant(info);
    }
    // The settings read back name the fields the backend did not keep as sent.
    const bool reread = (co_await fetchRestaurantSettingsApi()).has_value();
    // Read after the reload above, so it holds the backend's version rather than the values from
    // before the save.
    const auto after = restaurantSettings.value();
    // Compares the trimmed text that was sent with the trimmed text now held, and skips keys that
    // were not sent. If "98765 43210" was sent and "9876543210" comes back, "phone_number" goes
    // into notKept.
    const auto check = [&](const char *key, const QString &held) {
        if (body.contains(key) && QString::fromStdString(body[key].get<std::string>()) != held.trimmed())
            saved.notKept.append(QString::fromLatin1(key));
    };
    // When the settings could not be read back nothing is compared, so an empty notKept then does
    // not prove that every field was kept. The save itself still counts as taken.
    if (reread && after) {
        check("name", after->name);
        check("phone_number", after->phoneNumber);
        check("email", after->email);
        check("address", after->address);
        check("upi_id", after->upiId);
    }
    isSettingsSaving = false;
    co_return saved;
}

// ---- invoice templates -----------------------------------------------------------------

QCoro::Task<Result<QString>> OutletStore::updateInvoiceTemplateApi(QString templateId)
{
    isInvoiceTemplateUpdating = true;
    const Result<Json> result = co_await ctl::write(
        _context, ApiOperation::updateInvoiceTemplate, WriteIntent{},
        {.send = [&](RestaurantApiService &client, WriteIntent intent) {
             return api::updateInvoiceTemplate(client, templateId, intent);
         },
         .apply = [&](const Json &) {
             // The new state is built from the id that was asked for, not from the reply, which
             // this step ignores.
             PropertyUpdateGroup group;
             activeInvoiceTemplate = templateId;
             QList<RestaurantInvoiceTemplate> list;
             // Each template is copied with the result of the id comparison, so one choice also
             // unmarks the previous one: choosing b among a, b and c passes false, true, false.
             for (const RestaurantInvoiceTemplate &t : invoiceTemplates.value())
                 list.append(t.copyWith(t.id == templateId));
             invoiceTemplates = list;
         }});
    if (!result && result.error().kind == ApiErrorKind::dropped)
        co_return result.error(); // the user who asked has signed out meanwhile
    isInvoiceTemplateUpdating = false;
    co_return ctl::replyMessage(result);
}

// ---- taxes -----------------------------------------------------------------------------

QCoro::Task<Result<QString>> OutletStore::createTaxApi(QString taxName, double percent, WriteIntent intent)
{
    // The inner intent hides the parameter of the same name; the request uses the one ctl::write
    // passes in.
    const Result<QString> saved = ctl::replyMessage(co_await ctl::write(
        _context, ApiOperation::createTax, intent, {.send = [&](RestaurantApiService &api, WriteIntent intent) {
            return api::createTax(api, taxBody(taxName, percent), intent);
        }}));
    // The reload is awaited so the new record, with the id the backend gave it, can be in the list
    // before the caller hears back. Its own result is ignored: a failed reload does not turn a
    // saved tax into an error.
    if (saved)
        co_await fetchTaxesApi();
    co_return saved;
}

QCoro::Task<Result<QString>> OutletStore::updateTaxApi(qint64 taxId, QString taxName, double percent,
                                                       WriteIntent intent)
{
    const Result<QString> saved = ctl::replyMessage(co_await ctl::write(
        _context, ApiOperation::updateTax, intent, {.send = [&](RestaurantApiService &api, WriteIntent intent) {
            return api::updateTax(api, taxId, taxBody(taxName, percent), intent);
        }}));
    // The held record is not patched here; the change shows once the reload has replaced the list.
    // As with a new tax, a failed reload does not change the answer.
    if (saved)
        co_await fetchTaxesApi();
    co_return saved;
}

QCoro::Task<Result<QString>> OutletStore::deleteTaxApi(qint64 taxId)
{
    const Result<QString> deleted =
        co_await ctl::silentWrite(_context, ApiOperation::deleteTax, [taxId](RestaurantApiService &api) {
            return api::deleteTax(api, taxId, WriteIntent{});
        });
    // The list is touched only after the backend took the removal, so a refused one leaves the tax
    // on screen.
    if (!deleted)
        co_return deleted;
    // value() gives a copy; assigning the shortened copy back is what notifies the observers. An
    // id that is not in the list removes nothing.
    auto list = taxRecords.value();
    list.removeIf([&](const RestaurantTaxRecord &record) { return record.id == taxId; });
    taxRecords = std::move(list);
    co_return deleted;
}

// ---- WhatsApp: the backend's client, its status, restart, logout and a test message ----

QCoro::Task<Result<Done>> OutletStore::fetchWhatsAppStatusLiveApi(WhatsAppStatusOptions options)
{
    // A silent look (the screen's polling) leaves the flag alone and shows no toast.
    co_return ctl::done(co_await ctl::load<bool>(
        _context, options.silent ? ApiLoad::whatsAppStatusQuietly : ApiLoad::whatsAppStatus,
        {.flag = options.silent ? nullptr : &isWhatsAppStatusLoading, .ready = ctl::Ready::service},
        {.send = [](RestaurantApiService &api) { return api.getWhatsAppStatusApi(); },
         .store = [this](const Json &reply) {
             PropertyUpdateGroup group;
             // Kept in a variable because the QR code below depends on it too. A reply without a
             // status leaves the old one in place.
             const Json *status = JsonReader::get(reply, "status");
             if (status)
                 whatsAppStatus = JsonReader::textForm(*status);
             // There are three cases. A code in the reply is taken. With status "qr_ready" but no
             // code, the code already shown stays, so a poll does not blank it. With another
             // status or none, such as "connected", the old code is cleared.
             if (const Json *qr = JsonReader::get(reply, "qr"))
                 whatsAppQr = JsonReader::textForm(*qr);
             else if (!(status && status->is_string() && status->get<std::string>() == "qr_ready"))
                 whatsAppQr = QString();
             // A missing name keeps the earlier account name, whereas a missing info object below
             // empties whatsAppInfo.
             if (const Json *name = JsonReader::get(reply, "name"))
                 whatsAppAccountName = JsonReader::textForm(*name);
             if (const Json *info = JsonReader::object(reply, "info"))
                 whatsAppInfo = bo::toVariantMap(*info);
             else
                 whatsAppInfo = QVariantMap{};
             return true;
         }}));
}

bool OutletStore::isWhatsAppConnected() const
{
    static const QStringList connected{QStringLiteral("connected"), QStringLiteral("ready"),
                                       QStringLiteral("authenticated"), QStringLiteral("open")};
    // Trimming and lower-casing come first, so " Ready " matches "ready". The initial "unknown"
    // and the "disconnected" set by a logout are not in the list.
    return connected.contains(whatsAppStatus.value().trimmed().toLower());
}

// Runs on after its caller has answered, so the store that owns `busy` must outlive it. The
// reference has to name a member of the store, not a local of the caller, which would be gone by
// the time it is written.
QCoro::Task<void> OutletStore::_readStatusAfterChange(QProperty<bool> &busy)
{
    co_await waitFor(whatsAppRefreshDelayMs);
    // Awaited so that the flag drops only after the status was read or the read failed; the
    // outcome is ignored, and a failed read does not leave the button busy.
    co_await fetchWhatsAppStatusLiveApi({.silent = true});
    busy = false;
}

QCoro::Task<Result<QString>> OutletStore::restartWhatsAppClientLiveApi()
{
    isWhatsAppRestarting = true;
    const Result<QString> restarted = co_await ctl::silentWrite(
        _context, ApiOperation::restartWhatsApp,
        [](RestaurantApiService &client) { return api::restartWhatsApp(client, WriteIntent{}); });
    // From here the background read owns the flag and lowers it. A refused restart starts no such
    // read, so the branch below lowers it at once.
    if (restarted)
        _readStatusAfterChange(isWhatsAppRestarting); // not awaited: the answer comes at once
    else if (restarted.error().kind != ApiErrorKind::dropped)
        isWhatsAppRestarting = false;
    co_return restarted;
}

QCoro::Task<Result<QString>> OutletStore::logoutWhatsAppClientLiveApi()
{
    isWhatsAppLoggingOut = true;
    const Result<QString> loggedOut = co_await ctl::silentWrite(
        _context, ApiOperation::logoutWhatsApp,
        [](RestaurantApiService &client) { return api::logoutWhatsApp(client, WriteIntent{}); });
    if (loggedOut) {
        {
            // Shows the logout without waiting for the delayed read, which later replaces the
            // status with the one the backend reports. The QR code and account name are left to
            // that read.
            PropertyUpdateGroup group;
            whatsAppStatus = QStringLiteral("disconnected");
            whatsAppInfo = QVariantMap{};
        }
        _readStatusAfterChange(isWhatsAppLoggingOut); // not awaited: the answer comes at once
    } else if (loggedOut.error().kind != ApiErrorKind::dropped) {
        // No delayed read was started, so nothing else would lower the flag in this session.
        isWhatsAppLoggingOut = false;
    }
    co_return loggedOut;
}

// Keeps ASCII digits only, dropping spaces, dashes and a leading plus. "98765-43210" has ten
// digits and becomes "919876543210"; "+91 98765 43210" already has twelve and gives the same
// result. Other lengths pass unchanged: "098765 43210" stays "09876543210", and text without
// digits gives an empty string.
QString OutletStore::_normaliseWhatsAppNumber(const QString &phone)
{
    QString digits;
    for (const QChar c : phone) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits.size() == 10 ? QStringLiteral("91") + digits : digits;
}

QCoro::Task<Result<QString>> OutletStore::sendWhatsAppTestMessageLiveApi(QString message, QString phone)
{
    isWhatsAppTestSending = true;
    // Held in the coroutine's frame, so the reference the lambda captures stays valid until the
    // write has finished.
    const QString number = _normaliseWhatsAppNumber(phone);
    const Result<QString> sent = co_await ctl::silentWrite(
        _context, ApiOperation::sendWhatsAppMessage,
        [&](RestaurantApiService &client) { return api::sendWhatsAppMessage(client, message, number, WriteIntent{}); });
    // `sent` is tested first because error() may be read only on a failed result.
    if (sent || sent.error().kind != ApiErrorKind::dropped)
        isWhatsAppTestSending = false;
    co_return sent;
}

} // namespace dinevo
