// Customers (the book, add, edit, delete, order history), delivery executives
// (the list and its phone codes, add, edit, delete) and the staff list with its
// roles. A failed load keeps what the list showed; the customer and staff loads
// also tell the user. Staff changes are people_store_staff.cpp.

#include "restaurant/controllers/store_event.h"
#include "restaurant/controllers/stores/people_store.h"

#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/list_load.h"
#include "restaurant/controllers/paged_load.h"
#include "restaurant/controllers/restaurant_controller_backoffice_frame.h"
#include "restaurant/controllers/session_scope.h"
#include "restaurant/controllers/store_context.h"
#include "restaurant/controllers/write.h"

#include "restaurant/models/json_reader.h"
#include "restaurant/models/restaurant_pos_models.h"
#include "restaurant/services/api_operations.h"
#include "restaurant/services/restaurant_api_service.h"

#include "platform/property_group.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace dinevo {

namespace bo = backoffice;

namespace {

// Only the ASCII digits 0 to 9 are kept, in their order; a plus sign, spaces, dashes and digits of
// other scripts are dropped. "+91 98765-43210" gives "919876543210", and a text without digits
// gives an empty string.
QString digitsOnly(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits;
}

// An edit sends the e-mail and the address also when emptied, so that they are cleared.
Json customerBody(const QString &name, const QString &phone, const QString &phoneCode, const QString &email,
                  const QString &address, bool update)
{
    // A blank code, spaces included, falls back to 91. Otherwise the code goes out as it came,
    // only trimmed, so a stored "+44" is sent as "+44".
    const QString code = phoneCode.trimmed().isEmpty() ? QStringLiteral("91") : phoneCode.trimmed();
    // Only the number is taken from the pair. The code in it has lost its plus sign, which would
    // break the rule that customer codes go out as given. With the code "+44" and the phone "+44
    // 7700 900123" the body gets "7700900123" and "+44".
    const QString number = PeopleStore::_phoneForBackend(phone, code).second;
    Json body = Json::object();
    body["name"] = name.trimmed().toStdString();
    body["phone"] = number.toStdString();
    body["phone_code"] = code.toStdString();
    // On an add, a blank e-mail leaves the key out of the body; on an edit it goes out as an empty
    // string. The address below follows the same rule.
    if (update || !email.trimmed().isEmpty())
        body["email"] = email.trimmed().toStdString();
    if (update || !address.trimmed().isEmpty())
        body["delivery_address"] = address.trimmed().toStdString();
    return body;
}

// Turns the status shown into the form sent: "On Delivery" becomes "on_delivery". Each space
// becomes one underscore and nothing is trimmed, so two spaces give two underscores.
QString statusWord(const QString &status)
{
    return status.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
}

// Adds and edits share this one body, and every field is sent both times. Unlike customerBody, the
// code goes out without its plus sign and has no default: "+91" is sent as "91", a blank code as
// an empty string.
Json executiveBody(const QString &name, const QString &phone, const QString &phoneCode, const QString &status)
{
    const auto [code, number] = PeopleStore::_phoneForBackend(phone, phoneCode);
    Json body = Json::object();
    body["name"] = name.trimmed().toStdString();
    body["phone"] = number.toStdString();
    body["phone_code"] = code.toStdString();
    body["status"] = statusWord(status).toStdString();
    return body;
}

// "Failed to load <what>", with the backend's reason when it gave one.
QString loadFailure(const Json &reply, const QString &what)
{
    // The empty fallback is what marks a reply without a reason; any other default text would be
    // shown after the colon as if the backend had said it.
    const QString reason = ctl::messageOrError(reply, QString());
    return QStringLiteral("Failed to load ") + what + (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason);
}

} // namespace

// The two public event references of the store point into this struct, so it has to live exactly
// as long as the store does.
struct PeopleStore::Events {
    StoreEvent<PeopleStore, QList<StaffRole>> staffRolesRead;
    StoreEvent<PeopleStore, QString> staffMemberRemoved;
};

// _events is declared before the two references in the class, and members are initialised in
// declaration order, so the struct exists when they bind to it. Moving _events below them in the
// header would bind them through a pointer not yet set.
PeopleStore::PeopleStore(const StoreContext &context, const SessionStore &session)
    : _events(std::make_unique<Events>()),
      staffRolesRead(_events->staffRolesRead),
      staffMemberRemoved(_events->staffMemberRemoved),
      _context(context), _session(session)
{
}

// Defined here, not in the header, because unique_ptr needs the full Events type to delete it.
PeopleStore::~PeopleStore() = default;

// Reset does not stop a running load. A late reply is kept out by the session scope the load works
// under, which answers it as dropped.
void PeopleStore::reset()
{
    ctl::clear(customers);
    ctl::clear(customersPagination);
    ctl::clear(customersIncomplete);
    ctl::clear(staff);
    ctl::clear(deliveryExecutives);
    ctl::clear(deliveryPhoneCodes);
    ctl::clear(deliveryMeta);
    ctl::clear(customersWithoutFigures);
    for (QProperty<QString> *failure : {&customersLoadFailure, &staffLoadFailure, &deliveryLoadFailure})
        ctl::clear(*failure);
    // Loads of the earlier session whose replies are dropped never lower
    // their flags.
    isCustomersLoading = false;
    isStaffLoading = false;
    isDeliveryLoading = false;
}

// ---- loads ----------------------------------------------------------------------

namespace {

// What reading the customer book page by page came to: the customers read,
// whether every page came, and the first page's HTTP status.
struct CustomerBookRead {
    // Lives in fetchCustomersApi's frame and is filled through a reference while the pages come
    // in. A status still at 0 matches neither 404 nor 405, so a request that got no HTTP answer
    // does not lead to the POS customer search.
    QList<RestaurantCustomer> book;
    bool whole = true;
    int status = 0;
};

// The whole book, not only the first page (the screens page it themselves);
// the first page is shown as soon as it is in. Answers the first page's reply.
QCoro::Task<Json> readCustomerBook(RestaurantApiService &api, const QString &search, CustomerBookRead &read,
                                   const StoreContext &context, PeopleStore &people)
{
    // The api, search and read references are used across every suspension, so the caller must
    // keep them alive until this task ends; fetchCustomersApi does so by awaiting it. The session
    // scope is taken here, before the first page is asked for, so that a sign-out or branch switch
    // between two pages can be noticed.
    const ctl::PagedOutcome outcome = co_await ctl::readPages({
        .ask = [&api, &search, &read](qint64 page) {
            // Only page 1 hands over the status. A 404 on a later page therefore cannot pass for a
            // backend without a customer book.
            return api.getCustomers(search, page, page == 1 ? &read.status : nullptr);
        },
        .accepted = loadRule(ApiLoad::customers).accepted,
        .paging = "pagination",
        .pageSize = RestaurantApiService::kCustomerPageSize,
        .current = [scope = ctl::SessionScope(context)] { return scope.current(); },
        .take = [&read](const Json &page) { read.book += ctl::readObjects<RestaurantCustomer>(page.at("customers")); },
        .firstPageIn = [&] { ctl::showFirstPage(people.customers, people.customersIncomplete, read.book); },
        .refused = [](qint64 page, qint64 lastPage, const Json &reply) {
            bo::logLine(QStringLiteral("⚠️ [fetchCustomersApi] customer page %1 of %2 could not be loaded: %3")
                            .arg(page)
                            .arg(lastPage)
                            .arg(bo::messageRule(reply, QStringLiteral("no customer list"))));
        }});
    // The task can answer only one reply, so whether every page came travels back through read.
    // The caller needs it to tell a whole book from a partial one.
    read.whole = outcome.whole;
    co_return outcome.first;
}

// The POS customer search's customers as the whole book, without the order
// counts and totals.
QCoro::Task<Result<bool>> searchInPlaceOfBook(const StoreContext &context, PeopleStore &people, const QString &search)
{
    co_return co_await ctl::load<bool>(
        context, ApiLoad::customerSearch, {},
        {.send = [&search](RestaurantApiService &api) { return api.getPosCustomerSearch(search); },
         .store = [&people](const Json &found) {
             // The reply has two shapes. With a true status and a customers list, that list is
             // read; in every other case data is, for example when status is false but both keys
             // are there.
             const Json &list = ctl::isTrue(found, "status") && ctl::isList(found, "customers")
                                    ? found.at("customers")
                                    : found.at("data");
             QList<RestaurantCustomer> book;
             for (const auto &customer : ctl::readObjects<PosCustomer>(list))
                 book.append(customer.toRestaurantCustomer());
             // The list and its two marks change under one update group because they belong
             // together: the new customers without customersWithoutFigures would present missing
             // order counts as real ones.
             PropertyUpdateGroup group;
             ctl::showWholeBook(people.customers, people.customersIncomplete, std::move(book));
             people.customersWithoutFigures = true;
             return true;
         }});
}

// What a page says of a failed book: the backend's reason when it gave one;
// nothing when the client could not be made.
ApiError customersFailureTold(ApiError error, const Json &reply)
{
    error.message = error.kind == ApiErrorKind::network ? QString() : loadFailure(reply, QStringLiteral("customers"));
    return error;
}

} // namespace

QCoro::Task<Result<Done>> PeopleStore::fetchCustomersApi(CustomersLoadOptions options)
{
    // The flag stays up while the POS customer search stands in for a book
    // route the backend does not have.
    isCustomersLoading = true;
    const QString search = options.search.value_or(QString());
    CustomerBookRead read;
    // The result has three outcomes: true for a whole book, false for a first page that was
    // accepted while a later one is missing, and an error when the load itself failed. The
    // branches below depend on telling these apart.
    const Result<bool> loaded = co_await ctl::load<bool>(
        _context, ApiLoad::customers, {.ready = ctl::Ready::service},
        {.send = [&](RestaurantApiService &api) { return readCustomerBook(api, search, read, _context, *this); },
         .store = [&](const Json &reply) {
             // Leaves before any property is written, so the first page already shown stays on
             // screen and the pagination of the last whole load is kept.
             if (!read.whole)
                 return false;
             PropertyUpdateGroup group;
             // The book is moved out, so read.book must not be used after this; the code below
             // needs only read.status.
             ctl::showWholeBook(customers, customersIncomplete, std::move(read.book));
             customersWithoutFigures = false;
             // The reply is the first page's, so this is the pagination as page 1 gave it. A reply
             // without the object keeps the earlier map.
             if (ctl::isObject(reply, "pagination"))
                 customersPagination = ctl::toVariantMap(reply.at("pagination"));
             return true;
         }});
    // Nothing is written on this path, not even the loading flag: it may already belong to a load
    // of the new session, and lowering it would hide that one.
    if (!loaded && loaded.error().kind == ApiErrorKind::dropped)
        co_return loaded.error(); // a reply of an earlier session or branch
    // Stays Done when the whole book came, and also when the POS customer search filled in for it.
    Result<Done> answer = Done{};
    // A load that succeeded with false: some pages are missing. The property gets the exact
    // reason, while the caller gets the general text.
    if (loaded && !*loaded) {
        customersLoadFailure = QStringLiteral("Some pages of the customer book could not be loaded.");
        answer = ApiError{.kind = ApiErrorKind::refused, .message = QStringLiteral("Failed to load customers")};
    } else if (!loaded && (read.status == 404 || read.status == 405)) {
        // The backend has no customer book: the POS customer search stands in,
        // without the order counts and totals. Any other refusal is the
        // book's failure, not a reason to show another list.
        const Json refusal = replyOf(loaded.error());
        const Result<bool> found = co_await searchInPlaceOfBook(_context, *this, search);
        // The session can also change during this second request, so the same silent exit is
        // needed again.
        if (!found && found.error().kind == ApiErrorKind::dropped)
            co_return found.error();
        // Kind and details come from the failed search, but the text comes from the book's
        // refusal, since the book is what the user asked for.
        if (!found)
            answer = customersFailureTold(found.error(), refusal);
        // The outcome kept is the search's, not the book's: a search that worked leaves no failure
        // behind, although the book route was refused.
        ctl::keepLoadOutcome(customersLoadFailure, found);
    } else {
        // Reached for a whole book as well as for failures such as a 500, so the answer changes
        // only when there is an error.
        if (!loaded)
            answer = customersFailureTold(loaded.error(), replyOf(loaded.error()));
        ctl::keepLoadOutcome(customersLoadFailure, loaded);
    }
    isCustomersLoading = false;
    co_return answer;
}

QCoro::Task<Result<Done>> PeopleStore::fetchDeliveryExecutivesApi(DeliveryExecutivesLoadOptions options)
{
    // The filters are copied into the request, and one left out is sent as an empty string. The
    // load is given the flag here, so this method does not raise or lower it itself.
    const Result<bool> loaded = co_await ctl::load<bool>(
        _context, ApiLoad::deliveryExecutives, {.flag = &isDeliveryLoading, .ready = ctl::Ready::service},
        {.send = [search = options.search.value_or(QString()), status = options.status.value_or(QString())](
                     RestaurantApiService &api) { return api.getDeliveryExecutives(search, status); },
         .store = [this](const Json &reply) {
             // The executives are either the data list itself or the executives list inside a data
             // object; both {"data": [...]} and {"data": {"executives": [...]}} are read.
             const Json *records = ctl::value(reply, "data");
             if (records && records->is_object() && ctl::isList(*records, "executives"))
                 records = &records->at("executives");
             PropertyUpdateGroup group;
             // An accepted reply with neither shape empties the list, unlike a failed load, which
             // keeps it.
             deliveryExecutives = records && records->is_array()
                 ? ctl::readObjects<RestaurantDeliveryExecutive>(*records)
                 : QList<RestaurantDeliveryExecutive>{};
             // The meta object is looked for at the top level first, then inside data. When
             // neither has it, the earlier one stays.
             if (ctl::isObject(reply, "meta"))
                 deliveryMeta = ctl::toVariantMap(reply.at("meta"));
             else if (ctl::isObject(reply, "data") && ctl::isObject(reply.at("data"), "meta"))
                 deliveryMeta = ctl::toVariantMap(reply.at("data").at("meta"));
             return true;
         }});
    ctl::keepLoadOutcome(deliveryLoadFailure, loaded);
    co_return ctl::done(loaded);
}

QCoro::Task<Result<Done>> PeopleStore::fetchDeliveryPhoneCodesApi()
{
    // This load has no flag and no failure property; what came of it is known only from the
    // answer.
    co_return ctl::done(co_await ctl::load<bool>(_context, ApiLoad::deliveryPhoneCodes, {.ready = ctl::Ready::service},
                             {.send = [](RestaurantApiService &api) { return api.getDeliveryPhoneCodes(); },
                              .store = [this](const Json &reply) {
                                  QStringList codes;
                                  for (const auto &element : reply.at("data")) {
                                      QString code = JsonReader::textForm(element);
                                      // The plus sign is added before the duplicate check, so "91"
                                      // and "+91" in one reply end up as a single "+91".
                                      if (!code.startsWith(QLatin1Char('+')))
                                          code.prepend(QLatin1Char('+'));
                                      // The first occurrence wins, which keeps the codes in the
                                      // order the backend lists them.
                                      if (!codes.contains(code))
                                          codes.append(code);
                                  }
                                  // An empty list from the backend does not wipe codes that were
                                  // already loaded; the load still counts as successful.
                                  if (!codes.isEmpty())
                                      deliveryPhoneCodes = codes;
                                  return true;
                              }}));
}

QCoro::Task<Result<Done>> PeopleStore::fetchStaffApi()
{
    // Refused, unreadable or unreachable: the staff shown stay, and the user is told.
    const Result<bool> loaded = co_await ctl::load<bool>(
        _context, ApiLoad::staff, {.flag = &isStaffLoading, .ready = ctl::Ready::service},
        {.send = [](RestaurantApiService &api) { return api.getStaffList(); },
         .store = [this](const Json &reply) {
             const Json *records = nullptr;
             // The keys are tried in this order and the first one holding a list wins. A reply
             // with an object under data and a list under staff is read from staff.
             for (const char *key : {"data", "staff", "employees"}) {
                 if (ctl::isList(reply, key)) {
                     records = &reply.at(key);
                     break;
                 }
             }
             PropertyUpdateGroup group;
             // Without a roles list nothing is announced, and the session store is not told of a
             // change. An empty roles list is announced as such. addStaff and updateStaff depend
             // on these names, as they resolve the role shown through the session store.
             if (ctl::isList(reply, "roles")) {
                 QList<StaffRole> roles;
                 for (const auto &role : reply.at("roles")) {
                     if (!role.is_object())
                         continue;
                     const QString name = ctl::textOf(role, "name").value_or(QString());
                     // The name shown falls back to the internal one: {"name": "waiter"} is shown
                     // as "waiter". A role with only a display_name is kept with an empty internal
                     // name.
                     const QString display = ctl::textOr(role, "display_name", name);
                     // Keeps the rule of StaffRole that the name shown is never empty; a role with
                     // neither name is left out.
                     if (!display.isEmpty())
                         roles.append({.name = name, .displayName = display});
                 }
                 staffRolesRead.announce(roles);
             }
             // Replaces the whole list, including an edit that updateStaff shows ahead of its
             // answer. That is why an edit to be undone is looked up again by id and not by its
             // old position alone.
             staff = ctl::readObjects<RestaurantStaff>(*records);
             return true;
         }});
    ctl::keepLoadOutcome(staffLoadFailure, loaded);
    co_return ctl::done(loaded);
}

// The leading code is cut only from a number of more than 10 digits, since a shorter one may
// simply begin with the same digits. With the code "+91", "919876543210" has 12 digits and becomes
// "9876543210", while "9198765432" has 10 and stays whole.
QPair<QString, QString> PeopleStore::_phoneForBackend(const QString &phone, const QString &phoneCode)
{
    // The plus sign goes first and the spaces after it, so "+ 91" also gives "91". The copy is
    // needed because remove() changes the string in place.
    const QString code = QString(phoneCode).remove(QLatin1Char('+')).trimmed();
    QString number = digitsOnly(phone);
    // An empty code has nothing to cut, so the number is then sent with all its digits.
    if (!code.isEmpty() && number.startsWith(code) && number.size() > 10)
        number = number.mid(code.size());
    return {code, number};
}

// ---- customers ------------------------------------------------------------------

QCoro::Task<Result<Done>> PeopleStore::addCustomerApi(QString name, QString phone, QString email,
                                                       QString deliveryAddress, QString phoneCode, WriteIntent intent)
{
    // The parameters are taken by value so that they live in the coroutine's frame; the send
    // function refers to them after this method has suspended. Turning them into references could
    // leave it reading strings the caller has already released.
    const Result<Json> added = co_await ctl::write(
        _context, ApiOperation::createCustomer, intent,
        {.send = [&](RestaurantApiService &client, WriteIntent intent) {
             return api::createCustomer(client, customerBody(name, phone, phoneCode, email, deliveryAddress, false),
                                        intent);
         }});
    if (!added)
        co_return added.error();
    // The reload's result is not passed on: the customer is saved, so the answer stays Done even
    // if the list could not be read, and customersLoadFailure keeps the reason. It runs without a
    // search, so results of an earlier search give way to the full book.
    co_await fetchCustomersApi();
    co_return Done{};
}

QCoro::Task<Result<Done>> PeopleStore::updateCustomerApi(QString customerId, QString name, QString phone,
                                                          QString email, QString deliveryAddress, QString phoneCode, WriteIntent intent)
{
    const Result<Json> saved = co_await ctl::write(
        _context, ApiOperation::updateCustomer, intent, {.send = [&](RestaurantApiService &client, WriteIntent intent) {
            // The true at the end is what lets an edit clear the e-mail or the address; with false
            // an emptied field would be left out of the body.
            return api::updateCustomer(client, customerId,
                                       customerBody(name, phone, phoneCode, email, deliveryAddress, true), intent);
        }});
    if (!saved)
        co_return saved.error();
    co_await fetchCustomersApi();
    co_return Done{};
}

QCoro::Task<Result<Done>> PeopleStore::deleteCustomerApi(QString customerId)
{
    const Result<Json> deleted = co_await ctl::write(
        _context, ApiOperation::deleteCustomer, WriteIntent{},
        {.send = [&](RestaurantApiService &client, WriteIntent intent) { return api::deleteCustomer(client,
                                                                                                    customerId, intent); }});
    // The list is touched only after the backend took the removal, so a failure has nothing to put
    // back, unlike deleteStaff.
    if (!deleted)
        co_return deleted.error();
    // The list is copied, changed and assigned back, because observers of a QProperty are notified
    // by the assignment. The value is read after the await, so a load that finished meanwhile is
    // not overwritten with an older list.
    auto list = customers.value();
    list.removeIf([&](const RestaurantCustomer &c) { return c.id == customerId; });
    customers = std::move(list);
    co_return Done{};
}

QCoro::Task<Result<QList<CustomerOrder>>> PeopleStore::fetchCustomerOrdersApi(QString customerId)
{
    // The orders go straight to the caller and no property of the store changes, so there is no
    // loading flag or failure text to look after.
    co_return co_await ctl::load<QList<CustomerOrder>>(
        _context, ApiLoad::customerOrders, {.ready = ctl::Ready::service},
        {.send = [customerId](RestaurantApiService &api) { return api.getCustomerOrders(customerId); },
         .store = [](const Json &reply) {
             QList<CustomerOrder> orderList;
             for (const Json &element : reply.at("orders")) {
                 // An entry that is not an object is skipped and the other orders are still read.
                 // A customer without orders gives an empty list, which is a success and not a
                 // failure.
                 if (element.is_object())
                     orderList.append(CustomerOrder::fromJson(element));
             }
             return orderList;
         }});
}

// ---- delivery executives -----------------------------------------------------------

QCoro::Task<Result<Done>> PeopleStore::addDeliveryExecutive(QString name, QString phone, QString phoneCode,
                                                             QString status, WriteIntent intent)
{
    const Result<Json> added = co_await ctl::write(
        _context, ApiOperation::createDeliveryExecutive, intent, {.send = [&](RestaurantApiService &client,
                                                                          WriteIntent intent) {
            return api::createDeliveryExecutive(client, executiveBody(name, phone, phoneCode, status), intent);
        }});
    if (!added)
        co_return added.error();
    // Reloads with no search and no status, so a filtered list becomes the full one. As with
    // customers, a failed reload does not turn the saved executive into an error.
    co_await fetchDeliveryExecutivesApi();
    co_return Done{};
}

QCoro::Task<Result<Done>> PeopleStore::updateDeliveryExecutive(QString executiveId, QString name, QString phone,
                                                                QString phoneCode, QString status, WriteIntent intent)
{
    const Result<Json> saved = co_await ctl::write(
        _context, ApiOperation::updateDeliveryExecutive, intent, {.send = [&](RestaurantApiService &client,
                                                                          WriteIntent intent) {
            // executiveBody has no separate form for edits: the status and both phone parts are
            // sent each time, so the caller must pass the current values for fields the user did
            // not change.
            return api::updateDeliveryExecutive(client, executiveId, executiveBody(name, phone, phoneCode, status),
                                                intent);
        }});
    if (!saved)
        co_return saved.error();
    co_await fetchDeliveryExecutivesApi();
    co_return Done{};
}

QCoro::Task<Result<Done>> PeopleStore::deleteDeliveryExecutive(QString executiveId, WriteIntent intent)
{
    const Result<Json> deleted = co_await ctl::write(
        _context, ApiOperation::deleteDeliveryExecutive, intent,
        {.send = [&](RestaurantApiService &client, WriteIntent intent) { return api::deleteDeliveryExecutive(client,
                                                                                                             executiveId, intent); }});
    if (!deleted)
        co_return deleted.error();
    // Read only now, after the answer, so that the removal applies to the list as it stands and
    // not as it was when the request went out. An id no longer in it removes nothing.
    auto list = deliveryExecutives.value();
    list.removeIf([&](const RestaurantDeliveryExecutive &e) { return e.id == executiveId; });
    deliveryExecutives = std::move(list);
    co_return Done{};
}

} // namespace dinevo
