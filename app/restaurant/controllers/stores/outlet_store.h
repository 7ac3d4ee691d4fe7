#pragma once
// The outlet's settings: the restaurant's settings, taxes, invoice templates
// and the WhatsApp link, and the operations that change them.
//
// One of the area stores the composition root (the terminal's controller)
// builds and owns: the state is QProperty members that screens read and
// observe and that only this store writes; the operations reach the backend
// through the store context it is handed (the client and the session scope).
// reset() clears what the previous user or branch left (sign-out, branch
// switch). It reads no sibling; it announces the restaurant as read or saved
// (the session keeps its name and record) and the taxes as loaded (the POS
// starts from them when it has none).
//
// Operations that reach the backend are coroutines that never throw: they
// catch at their boundary, log, toast where the operation says so and return
// nothing or false.

#include "platform/write_intent.h"
#include "restaurant/models/restaurant_auth_model.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/services/api_result.h"

#include <QList>
#include <QProperty>
#include <QString>
#include <QVariant>
#include <qcoro/qcorotask.h>

#include <optional>
#include <memory>

namespace dinevo {

// The store's events are defined in store_event.h; a file that names the
// store without answering or announcing them does not compile them.
template <class Owner, class... Args> class StoreEvent;
template <class Owner, class... Args> class AwaitedStoreEvent;

class StoreContext;

// The restaurant as the backend answered a read or a save of its settings:
// its name (empty when the answer named none) and its record (none when the
// answer carried none).
struct RestaurantRead {
    QString name{};
    std::optional<RestaurantInfo> record{};
};

// fetchInvoiceTemplates({.showLoading = false})
struct InvoiceTemplatesLoadOptions {
    bool showLoading = true;
};
// fetchWhatsAppStatusLiveApi({.silent = true})
struct WhatsAppStatusOptions {
    bool silent = false;
};

class OutletStore {
public:
    explicit OutletStore(const StoreContext &context);
    ~OutletStore();
    OutletStore(const OutletStore &) = delete;
    OutletStore &operator=(const OutletStore &) = delete;

    // Empties the settings, taxes and templates, puts the WhatsApp link back
    // to "unknown" and lowers every busy flag: the next user starts with
    // every button usable.
    void reset();

    // ======================= Settings and outlet ==============================
    QProperty<std::optional<RestaurantSettingsData>> restaurantSettings;
    QProperty<bool> isSettingsLoading{false};
    QProperty<bool> isSettingsSaving{false};
    QProperty<QList<RestaurantTaxRecord>> taxRecords;
    QProperty<bool> isTaxesLoading{false};
    QProperty<QList<RestaurantInvoiceTemplate>> invoiceTemplates;
    QProperty<QString> activeInvoiceTemplate;
    QProperty<bool> isInvoiceTemplatesLoading{false};
    QProperty<bool> isInvoiceTemplateUpdating{false};

    // ======================= WhatsApp =========================================
    QProperty<QString> whatsAppStatus{QStringLiteral("unknown")};
    QProperty<QString> whatsAppQr;
    QProperty<QString> whatsAppAccountName;
    QProperty<QVariantMap> whatsAppInfo;
    QProperty<bool> isWhatsAppStatusLoading{false};
    QProperty<bool> isWhatsAppTestSending{false};
    QProperty<bool> isWhatsAppRestarting{false};
    QProperty<bool> isWhatsAppLoggingOut{false};

    // ---- Named arguments ----
    // updateRestaurantSettingsApi({.name = "Spice Hub", .upiId = "spice@upi"})
    struct RestaurantSettingsForm {
        QString name{};
        std::optional<QString> phoneNumber{};
        std::optional<QString> email{};
        std::optional<QString> address{};
        std::optional<QString> upiId{};
        std::optional<QString> themeHex{};
        std::optional<QString> logoPath{};
    };

    // ---- Loads (the settings sub-view and the templates sub-view start them) ----
    // Taken when the settings were read, else why not (`dropped`: the reply
    // of an earlier session, nothing changed).
    QCoro::Task<Result<Done>> fetchRestaurantSettingsApi();
    QCoro::Task<Result<Done>> fetchTaxesApi();
    QCoro::Task<Result<Done>> fetchInvoiceTemplates(InvoiceTemplatesLoadOptions options = {});

    // What a settings save the backend took answers: its "message" ("" when
    // it sent none), and the keys of the fields sent ("name", "phone_number",
    // "email", "address", "upi_id", in that order) that the settings read
    // back after the save do not hold as sent.
    struct SettingsSaved {
        QString message{};
        QStringList notKept{};
    };

    // ---- Settings and the active invoice template ----
    // Says nothing, as the tax operations do: the settings screen says what
    // came of it. A save taken is answered once the settings were read back.
    QCoro::Task<Result<SettingsSaved>> updateRestaurantSettingsApi(RestaurantSettingsForm form);
    // Says nothing: answers the backend's "message" when it made the template
    // the active one ("" when it sent none), or what failed; the templates
    // screen says it.
    QCoro::Task<Result<QString>> updateInvoiceTemplateApi(QString templateId);

    // ---- Taxes ----
    // They say nothing: each answers the backend's "message" when it took the
    // change ("" when it sent none), or what failed, and the settings screen
    // says it. A tax added or changed reads the taxes again before it
    // answers; a tax removed leaves the records at once. A save goes under
    // the intent of the dialog that asks (write_intent.h).
    QCoro::Task<Result<QString>> createTaxApi(QString taxName, double percent, WriteIntent intent = WriteIntent());
    QCoro::Task<Result<QString>> updateTaxApi(qint64 taxId, QString taxName, double percent,
                                              WriteIntent intent = WriteIntent());
    QCoro::Task<Result<QString>> deleteTaxApi(qint64 taxId);

    // ---- WhatsApp ----
    QCoro::Task<Result<Done>> fetchWhatsAppStatusLiveApi(WhatsAppStatusOptions options = {});
    bool isWhatsAppConnected() const;
    // These say nothing: each answers the backend's "message" when it took
    // the request ("" when it sent none), or what failed, and the WhatsApp
    // screen says it. A restart or logout taken answers at once; its busy
    // flag stays up until the status is read again, whatsAppRefreshDelayMs
    // later. A logout taken shows the link disconnected at once.
    QCoro::Task<Result<QString>> restartWhatsAppClientLiveApi();
    QCoro::Task<Result<QString>> logoutWhatsAppClientLiveApi();
    QCoro::Task<Result<QString>> sendWhatsAppTestMessageLiveApi(QString message, QString phone);
    // Digits only; ten digits get "91" in front.
    static QString _normaliseWhatsAppNumber(const QString &phone);
    // The wait before the status is read again after a restart or logout.
    int whatsAppRefreshDelayMs = 1500; // plain

private:
    // Where the events below live (defined with the store, so that this
    // header needs only their declarations).
    struct Events;
    const std::unique_ptr<Events> _events;

public:
    // ---- Events (answered by the stores the composition root connects) ----
    // The restaurant's settings read, or saved with the record the backend
    // answered: the session keeps the name (when given) and the record (when
    // given).
    StoreEvent<OutletStore, RestaurantRead> &restaurantRead;
    // The tax records held after a read of the taxes (when there are any):
    // the POS takes them as its taxes when it holds none.
    StoreEvent<OutletStore, QList<RestaurantTaxRecord>> &taxesLoaded;

    // ---- Answers to the POS's events ----
    // "catalogue loaded" with taxes: the catalogue's tax records.
    void takeCatalogueTaxes(const QList<RestaurantTaxRecord> &records);

private:
    // The status read again after a restart or logout the backend took, a
    // while later; then `busy` goes down.
    QCoro::Task<void> _readStatusAfterChange(QProperty<bool> &busy);

    const StoreContext &_context;
};

} // namespace dinevo
