#pragma once
// The people the restaurant deals with: customers, staff and delivery
// executives, and the operations that change them.
//
// One of the area stores the composition root (the terminal's controller)
// builds and owns: the state is QProperty members that screens read and
// observe and that only this store writes; the operations reach the backend
// through the store context it is handed (the client and the session scope).
// reset() clears what the previous user or branch left (sign-out, branch
// switch).
// It reads the session store (the role names); it announces "staff roles
// read" and "staff member removed".

#include "restaurant/models/restaurant_models.h"

#include "platform/json.h"
#include "platform/write_intent.h"
#include "restaurant/services/api_result.h"

#include <QList>
#include <QPair>
#include <QProperty>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <qcoro/qcorotask.h>

#include <optional>
#include <memory>

namespace dinevo {

// The store's events are defined in store_event.h; a file that names the
// store without answering or announcing them does not compile them.
template <class Owner, class... Args> class StoreEvent;
template <class Owner, class... Args> class AwaitedStoreEvent;

class SessionStore;
class StoreContext;

// A role as the staff list names it: its internal name (may be empty) and
// the name shown (never empty).
struct StaffRole {
    QString name;
    QString displayName;
};

// fetchCustomersApi({.search = "ravi"})
struct CustomersLoadOptions {
    std::optional<QString> search;
};
// fetchDeliveryExecutivesApi({.search = "", .status = "available"})
struct DeliveryExecutivesLoadOptions {
    std::optional<QString> search;
    std::optional<QString> status;
};

class PeopleStore {
public:
    PeopleStore(const StoreContext &context, const SessionStore &session);
    ~PeopleStore();
    PeopleStore(const PeopleStore &) = delete;
    PeopleStore &operator=(const PeopleStore &) = delete;

    // The lists empty, no load running.
    void reset();

    QProperty<QList<RestaurantCustomer>> customers;
    QProperty<bool> isCustomersLoading{false};
    QProperty<QVariantMap> customersPagination;
    // Why the newest load of a list failed; empty when it did not (the list
    // then holds what that load brought). Kept by ctl::keepLoadOutcome.
    QProperty<QString> customersLoadFailure;
    // The book holds its first page only, more to come or a later page
    // failed: no count or export of it is the whole book's.
    QProperty<bool> customersIncomplete{false};
    // The customers came from the POS customer search (the backend has no
    // customer book): no order counts, no totals, no dialling codes.
    QProperty<bool> customersWithoutFigures{false};
    QProperty<QList<RestaurantStaff>> staff;
    QProperty<bool> isStaffLoading{false};
    QProperty<QString> staffLoadFailure;
    QProperty<QList<RestaurantDeliveryExecutive>> deliveryExecutives;
    QProperty<bool> isDeliveryLoading{false};
    QProperty<QString> deliveryLoadFailure;
    QProperty<QStringList> deliveryPhoneCodes;
    QProperty<QVariantMap> deliveryMeta;

    // ---- Loads that opening a sub-view starts (people_store.cpp) ----
    // The whole customer book (the POS customer search stands in where the
    // backend has none); says nothing. Read, or the failure with the text a
    // page says of it ("Failed to load customers", with the backend's reason
    // when it gave one; none when the client could not be made), or dropped
    // (an earlier session's answer). `customersLoadFailure` keeps why.
    QCoro::Task<Result<Done>> fetchCustomersApi(CustomersLoadOptions options = {});
    QCoro::Task<Result<Done>> fetchStaffApi();
    QCoro::Task<Result<Done>> fetchDeliveryExecutivesApi(DeliveryExecutivesLoadOptions options = {});
    QCoro::Task<Result<Done>> fetchDeliveryPhoneCodesApi();

    // ---- Customers and delivery executives (people_store.cpp) ----
    // phoneCode goes out as given ("44", or a stored "+44" sent back as it
    // was); the number loses a leading copy of the code.
    // These answer what came of them and show nothing: the screen that asked
    // says it. A save that was taken reloads its list before it answers; a
    // removal takes the record off the list.
    QCoro::Task<Result<Done>> addCustomerApi(QString name, QString phone, QString email, QString deliveryAddress,
                                             QString phoneCode = QStringLiteral("91"), WriteIntent intent = WriteIntent());
    QCoro::Task<Result<Done>> updateCustomerApi(QString customerId, QString name, QString phone, QString email,
                                                QString deliveryAddress, QString phoneCode = QStringLiteral("91"),
                                                WriteIntent intent = WriteIntent());
    QCoro::Task<Result<Done>> deleteCustomerApi(QString customerId);
    // The orders the backend lists for the customer, or why they did not
    // come (a refusal, no answer, one of an earlier session: `dropped`).
    QCoro::Task<Result<QList<CustomerOrder>>> fetchCustomerOrdersApi(QString customerId);
    QCoro::Task<Result<Done>> addDeliveryExecutive(QString name, QString phone, QString phoneCode, QString status,
                                                   WriteIntent intent = WriteIntent());
    QCoro::Task<Result<Done>> updateDeliveryExecutive(QString executiveId, QString name, QString phone,
                                                      QString phoneCode, QString status,
                                                      WriteIntent intent = WriteIntent());
    QCoro::Task<Result<Done>> deleteDeliveryExecutive(QString executiveId, WriteIntent intent = WriteIntent());
    // Digits only, without the country code typed in front of a longer number.
    // Returns {code without "+", number}.
    static QPair<QString, QString> _phoneForBackend(const QString &phone, const QString &phoneCode);

    // ---- Staff (people_store_staff.cpp) ----
    // addStaff({.email = …, .name = …, .password = "", .phone = …, .phoneCode = "+91", .role = "Waiter"})
    struct StaffForm {
        QString email{};
        QString id{}; // updateStaff only
        QString name{};
        QString password{};
        QString phone{};
        QString phoneCode{};
        QString role{}; // display name
    };
    // These answer what came of them and show nothing, as the customer
    // operations do. A new member without a password is refused before
    // anything is sent. An edit is shown at once and a removal takes the
    // member off at once; either is put back on any answer that does not
    // prove it was taken. A taken add or edit reloads the list before it
    // answers; an edit whose details were taken but whose changed role was
    // not answers the role's failure.
    QCoro::Task<Result<Done>> addStaff(StaffForm form, WriteIntent intent = WriteIntent());
    QCoro::Task<Result<Done>> updateStaff(StaffForm form, WriteIntent intent = WriteIntent());
    QCoro::Task<Result<Done>> deleteStaff(QString staffId);

private:
    // Where the events below live (defined with the store, so that this
    // header needs only their declarations).
    struct Events;
    const std::unique_ptr<Events> _events;

public:
    // ---- Events (answered by the stores the composition root connects) ----
    // The staff list came with the restaurant's roles, in the list's order:
    // the session store learns their names.
    StoreEvent<PeopleStore, QList<StaffRole>> &staffRolesRead;
    // The backend removed a staff member (by id): the POS drops the waiter.
    StoreEvent<PeopleStore, QString> &staffMemberRemoved;

private:
    const StoreContext &_context;
    const SessionStore &_session;
};

} // namespace dinevo
