// The back-office loads that opening a sub-view of the tabbed main screen
// starts: customers, staff and roles, delivery executives and their phone
// codes, expenses with their categories and payment methods. A failed load
// keeps what the list showed; the customer and staff loads also tell the user.
#include "restaurant/controllers/restaurant_controller.h"

#include "restaurant/controllers/controller_support.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/services/restaurant_api_service.h"

#include "platform/property_group.h"

namespace dinevo {

namespace {

// "Failed to load <what>", with the backend's reason when it gave one.
QString loadFailure(const Json &reply, const QString &what)
{
    // The empty fallback tells a reply without a reason from one with a reason, so the colon is
    // added only when text follows it, as in "Failed to load staff: No permission".
    const QString reason = ctl::messageOrError(reply, QString());
    return QStringLiteral("Failed to load ") + what + (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason);
}

} // namespace

// Loads the customer book in two steps: the first page, then the remaining pages through
// _fetchRemainingCustomerPages. When the first reply is unusable, the POS customer search is asked
// instead. The shown book is replaced only once a complete result is in hand.
QCoro::Task<void> RestaurantController::fetchCustomersApi(CustomersLoadOptions options)
{
    isCustomersLoading = true;
    try {
        co_await _ensureApiServiceRegistered();
        auto &api = _api();
        const auto session = sessionGeneration();
        const QString search = options.search.value_or(QString());
        const Json reply = co_await api.getCustomers(search);
        if (session != sessionGeneration())
            co_return; // a reply of an earlier session or branch
        if (ctl::isTrue(reply, "status") && ctl::isList(reply, "customers")) {
            // The whole book, not only the first page (the screens page it themselves).
            QList<RestaurantCustomer> book = ctl::readObjects<RestaurantCustomer>(reply.at("customers"));
            // An empty optional means the rest could not be loaded. The pages already read are
            // then dropped, because a partial book would look like the whole one.
            const std::optional<QList<RestaurantCustomer>> rest = co_await _fetchRemainingCustomerPages(reply, search);
            // Checked again because each wait gives a reset the chance to run; the check above
            // covers only the first reply.
            if (session != sessionGeneration())
                co_return;
            if (!rest) {
                ctl::toastError(QStringLiteral("Failed to load customers"));
            } else {
                book += *rest;
                // The book and its pagination block are announced together. The block is the first
                // page's, and a reply without one leaves the earlier block in place.
                PropertyUpdateGroup group;
                customers = book;
                if (ctl::isObject(reply, "pagination"))
                    customersPagination = ctl::toVariantMap(reply.at("pagination"));
            }
        } else {
            // The POS customer search stands in, without totals; only its own
            // list replaces the book.
            const Json found = co_await api.getPosCustomerSearch(search);
            if (session != sessionGeneration())
                co_return;
            // "customers" counts only with a true "status", while "data" is also taken when
            // "status" is missing. So {"data": []} is accepted and empties the book, but
            // {"status": false, "data": []} is refused.
            const Json *list = ctl::isTrue(found, "status") && ctl::isList(found, "customers") ? &found.at("customers")
                : ctl::isList(found, "data") && !ctl::isFalse(found, "status") ? &found.at("data")
                                                                                : nullptr;
            if (!list) {
                // The reason shown is the first request's, not that of the search which stood in
                // for it.
                ctl::toastError(loadFailure(reply, QStringLiteral("customers")));
            } else {
                QList<RestaurantCustomer> book;
                for (const auto &customer : ctl::readObjects<PosCustomer>(*list))
                    book.append(customer.toRestaurantCustomer());
                customers = book;
            }
        }
    } catch (const std::exception &error) {
        // An exception is only logged. The book keeps its earlier value, since it is assigned last
        // in both branches.
        ctl::log(QStringLiteral("❌ [fetchCustomersApi] ") + ctl::errorText(error));
    }
    isCustomersLoading = false;
}

// Loads the staff and, when the reply brings them, the roles. Both come from one reply and are
// published together.
QCoro::Task<void> RestaurantController::fetchStaffApi()
{
    isStaffLoading = true;
    try {
        co_await _ensureApiServiceRegistered();
        const auto session = sessionGeneration();
        const Json reply = co_await _api().getStaffList();
        if (session != sessionGeneration())
            co_return; // a reply of an earlier session or branch
        const Json *records = nullptr;
        // The first of these keys that holds a list wins, so "data" is preferred when several are
        // present.
        for (const char *key : {"data", "staff", "employees"}) {
            if (ctl::isList(reply, key)) {
                records = &reply.at(key);
                break;
            }
        }
        // Only an explicit false refuses the reply. One that has a list but no "status" or
        // "success" key is accepted.
        if (ctl::isFalse(reply, "status") || ctl::isFalse(reply, "success") || !records) {
            // Refused, unreadable or unreachable: the staff shown stay, and the user is told.
            ctl::toastError(loadFailure(reply, QStringLiteral("staff")));
            isStaffLoading = false;
            co_return;
        }

        PropertyUpdateGroup group;
        if (ctl::isList(reply, "roles")) {
            QStringList names;
            // Starts from the map already held, so names learned earlier still resolve when this
            // reply does not repeat them.
            auto map = roleNameMap.value();
            for (const auto &role : reply.at("roles")) {
                if (!role.is_object())
                    continue;
                const QString name = ctl::textOf(role, "name").value_or(QString());
                // The raw name stands in for a missing display name; a role with neither is
                // skipped.
                const QString display = ctl::textOr(role, "display_name", name);
                if (display.isEmpty())
                    continue;
                if (!names.contains(display))
                    names.append(display);
                if (!name.isEmpty()) {
                    // Both forms lead to the raw name: with name "head_chef" and display name
                    // "Head Chef", either key gives "head_chef".
                    map.insert(display, name);
                    map.insert(name, name);
                }
            }
            roleNameMap = map;
            // A role list with no usable names keeps the earlier choices instead of leaving none.
            if (!names.isEmpty())
                roleNames = names;
        }
        staff = ctl::readObjects<RestaurantStaff>(*records);
    } catch (const std::exception &error) {
        ctl::log(QStringLiteral("❌ [fetchStaffApi] ") + ctl::errorText(error));
    }
    isStaffLoading = false;
}

// Loads the delivery executives with an optional search and status. A filter that is not set goes
// out as an empty string.
QCoro::Task<void> RestaurantController::fetchDeliveryExecutivesApi(DeliveryExecutivesLoadOptions options)
{
    isDeliveryLoading = true;
    try {
        co_await _ensureApiServiceRegistered();
        const auto session = sessionGeneration();
        const Json reply = co_await _api().getDeliveryExecutives(options.search.value_or(QString()),
                                                                  options.status.value_or(QString()));
        if (session != sessionGeneration())
            co_return; // a reply of an earlier session or branch
        if (ctl::isTrue(reply, "success") || ctl::isTrue(reply, "status")) {
            // The executives are either "data" itself or the "executives" list inside it; the
            // pointer moves one level down in the second case.
            const Json *records = ctl::value(reply, "data");
            if (records && records->is_object() && ctl::isList(*records, "executives"))
                records = &records->at("executives");
            PropertyUpdateGroup group;
            // An accepted reply without a list clears the executives, while a refused one does not
            // reach this line and leaves them alone.
            deliveryExecutives = records && records->is_array()
                ? ctl::readObjects<RestaurantDeliveryExecutive>(*records)
                : QList<RestaurantDeliveryExecutive>{};
            // The summary is looked for beside "data" first and inside it second. When neither
            // place has one, the earlier summary stays.
            if (ctl::isObject(reply, "meta"))
                deliveryMeta = ctl::toVariantMap(reply.at("meta"));
            else if (ctl::isObject(reply, "data") && ctl::isObject(reply.at("data"), "meta"))
                deliveryMeta = ctl::toVariantMap(reply.at("data").at("meta"));
        }
    } catch (const std::exception &error) {
        ctl::log(QStringLiteral("❌ [fetchDeliveryExecutivesApi] ") + ctl::errorText(error));
    }
    isDeliveryLoading = false;
}

// Refreshes the dialling codes quietly: a refusal, an unreadable reply or an empty list leaves the
// present codes as they are, without a toast.
QCoro::Task<void> RestaurantController::fetchDeliveryPhoneCodesApi()
{
    try {
        co_await _ensureApiServiceRegistered();
        const auto session = sessionGeneration();
        const Json reply = co_await _api().getDeliveryPhoneCodes();
        if (session != sessionGeneration())
            co_return; // a reply of an earlier session or branch
        if (!ctl::isTrue(reply, "success") || !ctl::isList(reply, "data"))
            co_return;
        QStringList codes;
        for (const auto &element : reply.at("data")) {
            QString code = JsonReader::textForm(element);
            // The plus sign is added before the duplicate test, so 91, "91" and "+91" end up as
            // the single entry "+91".
            if (!code.startsWith(QLatin1Char('+')))
                code.prepend(QLatin1Char('+'));
            if (!codes.contains(code))
                codes.append(code);
        }
        if (!codes.isEmpty())
            deliveryPhoneCodes = codes;
    } catch (const std::exception &error) {
        ctl::log(QStringLiteral("❌ [fetchDeliveryPhoneCodesApi] ") + ctl::errorText(error));
    }
}

QCoro::Task<void> RestaurantController::fetchExpensesApi(ExpensesLoadOptions options)
{
    // Loads can overlap (quick period changes, a search): only the newest one
    // writes the list and lowers the flag; an older reply is dropped.
    static quint64 newestLoad = 0;
    // Each call takes the next number. If loads 1 and 2 overlap, load 1 finds 2 in the shared
    // counter when it resumes and knows that it is outdated.
    const quint64 thisLoad = ++newestLoad;
    isExpensesLoading = true;
    try {
        const auto session = sessionGeneration();
        const RestaurantApiService::ExpenseFilter filter{
            .search = options.search.value_or(QString()),
            .startDate = options.startDate.value_or(QString()),
            .endDate = options.endDate.value_or(QString()),
        };
        // One test for the first reply and for every later page, so all pages are held to the same
        // rule.
        const auto read = [](const Json &reply) { return ctl::isTrue(reply, "success") && ctl::isList(reply, "data"); };
        // _api() throws when no client is registered. The call stands inside the try block, so
        // that case ends in the log and not at the caller.
        const Json reply = co_await _api().getExpenses(filter);
        if (session != sessionGeneration())
            co_return; // a reply of an earlier session or branch
        // Returns without lowering the loading flag, which now belongs to the newer load.
        if (thisLoad != newestLoad)
            co_return;
        if (read(reply)) {
            // Every page of the period: the screens count, filter and page the
            // whole list themselves. A page that fails keeps the list shown.
            QList<RestaurantExpense> all = ctl::readObjects<RestaurantExpense>(reply.at("data"));
            const Json *meta = ctl::isObject(reply, "meta") ? &reply.at("meta") : nullptr;
            // Gives nothing when the reply has no "meta", so the page arithmetic below can rely on
            // its fallbacks. Numbers sent as text are read too.
            const auto number = [meta](const char *key) {
                return meta ? JsonReader::integerOrParsed(JsonReader::get(*meta, key)) : std::nullopt;
            };
            // Without "last_page" the count is worked out from "total", rounded up: with a page
            // size of 50, a total of 101 gives (101 + 49) / 50 = 3 pages.
            std::optional<qint64> last = number("last_page");
            if (const auto total = number("total"); !last && total)
                last = (*total + RestaurantApiService::kExpensePageSize - 1) / RestaurantApiService::kExpensePageSize;
            // Bounds the number of requests whatever page count the reply claims.
            constexpr qint64 kMaxPages = 1000;
            bool whole = true;
            // Starts after the page already read: with "current_page" 1 and a last page of 3 it
            // asks for pages 2 and 3. With no page count at all the last page is taken as 1, so a
            // first page stands alone.
            for (qint64 page = number("current_page").value_or(1) + 1; whole && page <= std::min(last.value_or(1), kMaxPages);
                 ++page) {
                const Json more = co_await _api().getExpenses(filter, page);
                // Tested after every page, so an outdated load stops asking for more as soon as it
                // resumes.
                if (session != sessionGeneration() || thisLoad != newestLoad)
                    co_return;
                // A failed page ends the loop through its condition and also blocks the assignment
                // below, so the list never has a gap in the middle.
                whole = read(more);
                if (whole)
                    all += ctl::readObjects<RestaurantExpense>(more.at("data"));
                else
                    ctl::log(QStringLiteral("[RestaurantController] Expense page %1 could not be loaded").arg(page));
            }
            if (whole) {
                // The list and its summary change in one step. The summary is the first reply's,
                // to which meta still points.
                PropertyUpdateGroup group;
                expenses = all;
                if (meta)
                    expensesMeta = ctl::toVariantMap(*meta);
            }
        }
    } catch (const std::exception &error) {
        ctl::log(QStringLiteral("[RestaurantController] Error fetching expenses: ") + ctl::errorText(error));
        // An older load that fails must not lower the flag while the newest one is still running.
        if (thisLoad != newestLoad)
            co_return;
    }
    isExpensesLoading = false;
}

// Loads the expense categories that match an optional search. A refused or unreadable reply
// changes nothing and is not logged; only an exception is.
QCoro::Task<void> RestaurantController::fetchExpenseCategoriesApi(ExpenseCategoriesLoadOptions options)
{
    isExpenseCategoriesLoading = true;
    try {
        const auto session = sessionGeneration();
        const Json reply = co_await _api().getExpenseCategories(options.search.value_or(QString()));
        if (session != sessionGeneration())
            co_return; // a reply of an earlier session or branch
        if (ctl::isTrue(reply, "success") && ctl::isList(reply, "data"))
            expenseCategories = ctl::readObjects<RestaurantExpenseCategoryRecord>(reply.at("data"));
    } catch (const std::exception &error) {
        ctl::log(QStringLiteral("[RestaurantController] Error fetching expense categories: ") + ctl::errorText(error));
    }
    isExpenseCategoriesLoading = false;
}

// Loads the payment methods offered for expenses, reducing each to an id and a name held as text.
QCoro::Task<void> RestaurantController::fetchExpensePaymentMethodsApi()
{
    try {
        const auto session = sessionGeneration();
        const Json reply = co_await _api().getExpensePaymentMethods();
        if (session != sessionGeneration())
            co_return; // a reply of an earlier session or branch
        if (!ctl::isTrue(reply, "success") || !ctl::isList(reply, "data"))
            co_return;
        QList<QMap<QString, QString>> methods;
        for (const auto &element : reply.at("data")) {
            QMap<QString, QString> method;
            // A missing id or name becomes an empty string, so both keys exist in every entry and
            // readers need not test for them.
            method.insert(QStringLiteral("id"), ctl::textOf(element, "id").value_or(QString()));
            method.insert(QStringLiteral("name"), ctl::textOf(element, "name").value_or(QString()));
            methods.append(method);
        }
        // Unlike the phone codes, an accepted but empty list is taken over and clears the methods.
        expensePaymentMethods = methods;
    } catch (const std::exception &error) {
        ctl::log(QStringLiteral("[RestaurantController] Error fetching expense payment methods: ")
                 + ctl::errorText(error));
    }
}

} // namespace dinevo
