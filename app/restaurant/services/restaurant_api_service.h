#pragma once
// The terminal's one client of the backend's HTTPS JSON interface.
//
// Transport (restaurant_api_service.cpp): every request (get, post, put,
// patch, delete and their multipart forms) returns a result map (a Json
// object) and never throws (postMultipart throws only when its file path
// cannot be read); the endpoint operations below say where they answer
// values read from that map instead, and which of those may throw. The map
// is the backend's own JSON object, except that a reply whose HTTP status is
// not 2xx always carries "status": false (and "success": false when it has
// that key), whatever its body said; or one the decoder builds:
//   JSON but not an object -> {"status": 2xx, "data": value}
//   empty body             -> {"status": 2xx, "message": "HTTP <code>: <reason>", "body": ""}
//   not JSON, 2xx          -> {"status": false, "message": "Unreadable reply from the server (HTTP <code>)", "body": text}
//   not JSON, not 2xx      -> {"status": false, "message": "HTTP <code>: <reason>", "body": text}
//   no reply               -> {"status": false, "message": "Connection error: <error>"}
//   no reply in time       -> {"status": false, "message": "No answer from the server", "timed_out": true}
//   reply over the bound   -> {"status": false, "message": "The server's reply is too large …"}
// The JSON request members (get, post, put, patch, deleteRequest) also mark
// "outcome_unknown": true on a failure that is not the backend's own word
// (backendAnswered, api_operations.h): no reply, a 5xx, a page, an empty,
// unreadable or oversized body.
// <error> says in words what happened: an untrusted certificate, or a
// connection that closed before the answer (for a change, with the warning
// that it may have been saved), else the network layer's own text.
//
// A reply larger than AppSettings::maxReplyBytes() is refused while it
// arrives, before anything of it is parsed.
//
// Every request has a bounded wait (AppSettings' read and write time-outs).
// Requests other than GET carry an "Idempotency-Key" header (the caller's, or
// one made per call) and are never sent a second time by the network layer:
// a connection that drops before the reply is a failure, so a backend never
// receives one order or payment twice without the user asking twice.
// Plain http is refused except on loopback (the password and the token would
// travel in clear).
//
// Session (restaurant_api_service_session.cpp): init, login, logout, password
// reset, branches and the stored-session setters.
//
// Endpoint operations live in restaurant_api_service_<area>.cpp files and are
// declared in the marked section below.

#include "platform/json.h"
#include "restaurant/models/restaurant_auth_model.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <utility>

class QNetworkAccessManager;

namespace dinevo {

class SecureCredentialStore;

// Ordered text pairs: query parameters and multipart text fields keep the
// order they were given in.
using QueryParams = QList<std::pair<QString, QString>>;
using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

// One multipart POST: text fields, then at most one file part. The file part
// is added only when fileField is not empty and bytes or a path are given.
struct MultipartUpload {
    QueryParams fields;
    QString fileField;    // form field name of the file; empty: no file part
    QByteArray fileBytes; // used when not empty
    QString filePath;     // read when fileBytes is empty
    QString fileName;     // see multipartFileName()
};

// A reply as it came off the wire, before decoding.
// From this many bytes on, a reply is decoded and read as JSON on a worker
// thread while the UI thread goes on; a smaller one is decoded where it came.
inline constexpr qsizetype kReadAsideBytes = 64 * 1024;
struct ApiHttpReply {
    bool received = false; // false: the request failed before a reply arrived
    QString error;         // the failure's text when !received (or the text could not be decoded)
    int statusCode = 0;
    QString reasonPhrase;
    QByteArray body;
    QString text;          // body decoded with the reply's charset (UTF-8 when none)
    bool textDecoded = true;
    bool timedOut = false; // no reply within the request's time-out
    bool tlsFailed = false; // no secure connection: an untrusted certificate, a failed handshake
    bool dropped = false;  // the connection closed before the whole answer arrived
    bool tooLarge = false; // the reply was larger than AppSettings::maxReplyBytes()
    // The request may have reached the backend although no reply came (a
    // time-out, or a connection that dropped after it was opened).
    bool mayHaveArrived = false;
    HttpHeaders headers;   // raw reply headers, in order
    // A large reply's text read as JSON where it was decoded, off the UI
    // thread; the decoder takes it instead of reading the text again. Empty
    // for any other reply.
    mutable std::shared_ptr<Json> parsed;

    // Every value of a header (case-insensitive name), in order.
    QList<QByteArray> headerValues(const QByteArray &name) const;
    // The text read as JSON (is_discarded() when it is not JSON): what was
    // read aside, taken by the first call, else the text parsed now.
    Json json() const;
    bool isSuccess() const { return statusCode >= 200 && statusCode <= 299; }
};

// What a reply's text turned out to be when it was read.
enum class ReplyBody { unread, empty, object, otherJson, unreadable };

class RestaurantApiService : public QObject {
    Q_OBJECT
public:
    // store: where the bearer token lives; null takes SecureCredentialStore::shared().
    explicit RestaurantApiService(std::shared_ptr<SecureCredentialStore> store = nullptr,
                                  QObject *parent = nullptr);
    ~RestaurantApiService() override;

    // The instance registered in the service locator (null before registration).
    static RestaurantApiService *to();

    // The backend's scheme, host and port, no trailing "/" (AppSettings).
    static QString baseUrl();

    // ---- helpers for endpoint operations -------------------------------
    // One path segment taken from data, percent-encoded ("a/b c" -> "a%2Fb%20c").
    static QString pathSegment(const QString &value);
    static QString pathSegment(qint64 id);
    // "a b&c" -> "a+b%26c": UTF-8, blank as "+", everything but A-Z a-z 0-9 - . _ ~ encoded.
    static QString formEncode(const QString &value);
    // The URL text of an endpoint: "http…" unchanged, else base URL + endpoint;
    // non-empty params replace the query (form-encoded, in order).
    static QString buildUrl(const QString &endpoint, const QueryParams &queryParams = {});
    // True when url has the backend's own scheme, host and port.
    static bool isBackendOrigin(const QUrl &url);
    // https anywhere, plain http only to a loopback host (127.0.0.0/8, ::1, localhost).
    static bool isSecureEnough(const QUrl &url);
    // File name and content type of a multipart file part.
    static QString multipartFileName(const QString &fileName, const QString &filePath);
    static QByteArray multipartContentType(const QString &fileName);

    // The bearer token, or empty when signed out.
    QString bearerToken() const;
    bool isAuthenticated() const;

    // ---- request operations ---------------------------------------------
    QCoro::Task<Json> get(QString endpoint, QueryParams queryParams = {});
    QCoro::Task<Json> post(QString endpoint);
    QCoro::Task<Json> post(QString endpoint, Json body);
    // With the caller's idempotency key: a retry of the same operation
    // passes the same key so that the backend can drop the repeat.
    QCoro::Task<Json> post(QString endpoint, Json body, QString idempotencyKey);
    QCoro::Task<Json> put(QString endpoint, Json body);
    // Sends DELETE (logged as "DELETE"); `delete` is a C++ keyword.
    QCoro::Task<Json> deleteRequest(QString endpoint);
    QCoro::Task<Json> patch(QString endpoint);
    QCoro::Task<Json> patch(QString endpoint, Json body);
    // Logged as "POST (Multipart)"; a failed request gives "<failurePrefix><error>".
    // Throws std::runtime_error when filePath is used and cannot be read.
    QCoro::Task<Json> postMultipart(QString endpoint, MultipartUpload upload,
                                    QString failurePrefix = QStringLiteral("Upload error: "));

    // ---- shared pieces ---------------------------------------------------
    // Headers of a JSON request to url: Accept, Content-Type (json only) and
    // Authorization when a token is held and url is the backend's origin.
    HttpHeaders _buildHeaders(const QUrl &url, bool json = true) const;
    // Sends one request without logging. body: nullopt sends none.
    QCoro::Task<ApiHttpReply> _send(QByteArray method, QUrl url, HttpHeaders headers,
                                    std::optional<QByteArray> body = std::nullopt);
    // Logs the reply (unless logReply is false) and decodes it into a result map.
    // A reply that was never received gives "Connection error: <error>".
    // read, when given, learns what the text was.
    Json _processResponse(const QString &method, const QString &url, const ApiHttpReply &reply,
                          bool logReply = true, ReplyBody *read = nullptr) const;
    // The decoder alone (no log lines, no connection-failure case).
    static Json decodeReply(const ApiHttpReply &reply, ReplyBody *read = nullptr);
    static Json connectionError(const QString &prefix, const QString &error);
    // The result map of a reply that never (or not wholly) arrived: the
    // time-out's own map, else connectionError(prefix, reply.error).
    static Json failedReply(const QString &prefix, const ApiHttpReply &reply);
    // Console lines. The body line is written only for a non-empty object
    // none of whose keys (at any depth) contains "password".
    static void _logRequest(const QString &method, const QString &url);
    static void _logRequest(const QString &method, const QString &url, const Json &body);
    static void _logResponse(const QString &method, const QString &url, int statusCode, const QString &text);
    // Display text of a JSON value in the log: {key: value, ...}, [a, b], texts unquoted.
    static QString displayText(const Json &value);
    // The cut reply text of the log (500 characters, then the truncation note).
    static QString truncatedForLog(const QString &text);
    // The reply text with the values of "qr" and "…token…" keys replaced.
    static QString redactedForLog(const QString &text);
    static bool carriesPassword(const Json &value);

    QNetworkAccessManager *networkManager() const { return _network; }

signals:
    // A request that carried the session's current bearer token was answered
    // 401 (the backend no longer knows the session). A 401 to a token given up
    // since (sign-out, another sign-in) says nothing about the session in use.
    // Sign-in and sign-out are not watched.
    void sessionRejected();

public:
    SecureCredentialStore *credentialStore() const { return _credentialStore.get(); }

    // ======== BEGIN endpoint operations (owned by the endpoint files) ========
    // Every operation returns the result map unless its comment says
    // otherwise, and never throws except where noted. Ids and texts placed in a
    // path are percent-encoded as one segment; "any value" ids (JsonValue) go
    // into the path as their text form and into bodies with their JSON type.

    // Optional filters of the report queries: each key is sent only when its
    // text is not empty, in the order each report lists it.
    struct ReportFilter {
        QString startDate;
        QString endDate;
        QString dateRangeType;
        QString startTime;
        QString endTime;
        QString tab; // tax report only
    };
    // Optional filters of the expense list (each trimmed, sent when not empty).
    struct ExpenseFilter {
        QString search;
        QString startDate;
        QString endDate;
    };

    // ---- dashboard and order register (restaurant_api_service_live.cpp) ----
    // The dashboard record when the reply is 2xx with "status" true; nothing
    // otherwise (failures logged "❌ [RESTAURANT API ERROR] getDashboardData: …").
    QCoro::Task<std::optional<struct RestaurantDashboardResponse>> getDashboardData();
    // GET /api/v1/orders?date_range=today[&status=…] ("" and "all" send no status).
    QCoro::Task<Json> getOrders(QString orderStatus = {});
    QCoro::Task<Json> getOrderDetails(qint64 orderId);
    // True when the reply's "status" is true.
    QCoro::Task<bool> deleteOrderApi(qint64 orderId);
    QCoro::Task<bool> updateOrderStatusApi(qint64 orderId, QString status);
    QCoro::Task<Json> markOrderAsPaidApi(qint64 orderId, QString paymentMethod, QString idempotencyKey = {});
    // The "cancel_reasons" array as sent, or an empty array.
    QCoro::Task<Json> getOrderCancelReasons();

    // ---- POS catalogue (restaurant_api_service_live.cpp) ----
    // Record look-ups: an empty list for any reply without the expected array;
    // an element that is not an object throws ModelReadError (where noted).
    QCoro::Task<QList<struct PosMenu>> getPosMenus();     // falls back to /api/v1/menus; may throw
    // Falls back to /api/v1/menu-items when the first list is empty. An empty
    // list that was answered is the menu; throws when neither path answered
    // with a list (a failed load), and on a record-reading error.
    QCoro::Task<QList<struct PosItem>> getPosItems(std::optional<QString> menuId = std::nullopt);
    QCoro::Task<QList<struct PosCategory>> getPosCategories();             // may throw
    QCoro::Task<QList<struct PosTable>> getPosTables();                    // may throw
    QCoro::Task<QList<struct PosOrderType>> getPosOrderTypes();            // may throw
    QCoro::Task<QList<struct PosDeliveryPlatform>> getPosDeliveryPlatforms(); // may throw
    QCoro::Task<QList<struct PosTax>> getPosTaxes();                       // may throw
    QCoro::Task<QList<struct PosWaiter>> getPosWaiters();                  // may throw
    QCoro::Task<QStringList> getPosPhoneCodes();
    QCoro::Task<QList<struct PosCustomer>> getPosCustomers(QString search = {}); // may throw
    // The next order number as text, or nothing.
    QCoro::Task<std::optional<QString>> getPosOrderNumber();

    // ---- POS orders ----
    // idempotencyKey: the same for a retry of the same cart or payment; empty
    // makes one for this call.
    QCoro::Task<Json> submitPosOrder(Json payload, QString idempotencyKey = {});
    QCoro::Task<Json> payPosOrder(qint64 orderId, QString paymentMethod, double amount, QString idempotencyKey = {});
    QCoro::Task<Json> getOngoingPosOrders();
    QCoro::Task<Json> getPosOrderDetails(qint64 orderId);
    QCoro::Task<Json> mergePosTables(QList<qint64> sourceTableIds, qint64 targetTableId);
    QCoro::Task<Json> getUpiQr(qint64 orderId);

    // ---- KOTs ----
    QCoro::Task<Json> getKots();
    // PUT, then POST with "_method" "PUT"; true only when one was accepted.
    QCoro::Task<bool> updateKotStatus(qint64 kotId, QString status);
    // True only when the reply's "status" is true.
    QCoro::Task<bool> cancelKot(qint64 kotId);
    QCoro::Task<bool> cancelKotItem(qint64 kotItemId);

    // ---- tables, areas, QR codes (restaurant_api_service_floor.cpp) ----
    QCoro::Task<Json> getTables();
    QCoro::Task<Json> createTable(class JsonValue areaId, qint64 seatingCapacity, QString status, QString tableCode);
    QCoro::Task<Json> updateTable(QString areaId, QString tableId, qint64 seatingCapacity, QString status,
                                  QString tableCode);
    QCoro::Task<Json> deleteTable(QString tableId);
    // Object elements of "areas" (others skipped) when "status" is true; never throws.
    QCoro::Task<QList<struct RestaurantArea>> getAreas();
    QCoro::Task<Json> createArea(QString areaName);
    QCoro::Task<Json> updateArea(JsonValue areaId, QString areaName);
    QCoro::Task<Json> deleteArea(JsonValue areaId);
    QCoro::Task<Json> getQrCodes();
    QCoro::Task<Json> regenerateTableQrCode(QString tableId);

    // ---- reservations ----
    QCoro::Task<Json> getReservationsApi();
    QCoro::Task<Json> createReservationApi(Json reservation);
    QCoro::Task<Json> updateReservationApi(JsonValue reservationId, Json changes);
    QCoro::Task<Json> deleteReservationApi(JsonValue reservationId);

    // ---- waiter requests ----
    QCoro::Task<Json> getWaiterRequests();
    // The call form first when the map has "table_id" or "table_hash".
    QCoro::Task<Json> createWaiterRequest(Json request);
    // A null tableId (or no hash) leaves that key out.
    QCoro::Task<Json> callWaiterApi(std::optional<QString> tableHash, JsonValue tableId);
    // Three forms in turn: POST …/<id>/complete, POST …/complete, PATCH …/<id>/resolve.
    QCoro::Task<Json> resolveWaiterRequestApi(JsonValue requestId);
    QCoro::Task<Json> resolveWaiterRequestApi(JsonValue requestId, JsonValue tableId);
    // No ids: one collective POST. Otherwise each id in turn; status true only
    // when every one of them was resolved.
    QCoro::Task<Json> resolveAllWaiterRequestsApi(QStringList requestIds);

    // ---- menu items, menus, categories, taxes (restaurant_api_service_menu.cpp) ----
    // Never throws: the list a successful reply holds (empty too), none on a
    // failure or an unreadable reply (logged).
    QCoro::Task<std::optional<QList<struct PosItem>>> getMenuItemsList();
    QCoro::Task<Json> getMenuItemFormOptions();
    QCoro::Task<Json> createMenuItem(Json fields);
    // Multipart forms: the picture under "image" when bytes or a path are
    // given. Throws when the path cannot be read.
    QCoro::Task<Json> createMenuItemMultipart(QueryParams fields, QByteArray imageBytes = {},
                                              QString imageFileName = {}, QString imageFilePath = {});
    QCoro::Task<Json> updateMenuItem(qint64 itemId, Json fields);
    QCoro::Task<Json> updateMenuItemMultipart(qint64 itemId, QueryParams fields, QByteArray imageBytes = {},
                                              QString imageFileName = {}, QString imageFilePath = {});
    QCoro::Task<Json> toggleMenuItemStatus(qint64 itemId, bool available);
    QCoro::Task<Json> deleteMenuItem(qint64 itemId);
    // Posts the file under "file"; tries "csv_file", then "upload_file", only
    // while a refusal's "errors" asks for a file field not yet sent. Throws
    // when the first attempt cannot read the path.
    QCoro::Task<Json> bulkImportMenuItems(QByteArray fileBytes, QString fileName, QString filePath,
                                          QString kitchen);
    QCoro::Task<Json> createMenu(Json fields);
    // Copies of the category objects; empty on any failure. Never throws.
    // failed, when given, says why no list came (no reply, a reply without
    // one, or one with an element that is no object); "" when one did.
    QCoro::Task<QList<Json>> getItemCategories(QString *failed = nullptr);
    QCoro::Task<Json> createItemCategory(Json fields);
    QCoro::Task<Json> updateItemCategoryApi(JsonValue categoryId, Json fields);
    QCoro::Task<Json> deleteItemCategoryApi(JsonValue categoryId);
    QCoro::Task<Json> getTaxes();
    QCoro::Task<Json> createTax(Json fields);
    QCoro::Task<Json> updateTax(qint64 taxId, Json fields);
    QCoro::Task<Json> deleteTax(qint64 taxId);

    // ---- customers, riders, staff, roles (restaurant_api_service_people.cpp) ----
    // One page of the customer book, kCustomerPageSize customers a page.
    static constexpr int kCustomerPageSize = 100;
    // httpStatus, when given, gets the reply's status code (0 without a reply).
    QCoro::Task<Json> getCustomers(QString search = {}, qint64 page = 1, int *httpStatus = nullptr);
    // The POS customer search's reply, for a caller that must tell a failure from no match.
    QCoro::Task<Json> getPosCustomerSearch(QString search = {});
    QCoro::Task<Json> createCustomer(Json fields);
    QCoro::Task<Json> updateCustomer(QString customerId, Json fields);
    QCoro::Task<Json> deleteCustomer(QString customerId);
    QCoro::Task<Json> getCustomerOrders(QString customerId);
    QCoro::Task<Json> getDeliveryExecutives(QString search = {}, QString status = {});
    QCoro::Task<Json> createDeliveryExecutive(Json fields);
    QCoro::Task<Json> updateDeliveryExecutiveApi(QString executiveId, Json fields);
    QCoro::Task<Json> deleteDeliveryExecutiveApi(QString executiveId);
    QCoro::Task<Json> getDeliveryPhoneCodes();
    QCoro::Task<Json> getStaffList();
    QCoro::Task<Json> createStaff(Json fields);
    QCoro::Task<Json> updateStaffApi(JsonValue staffId, Json fields);
    QCoro::Task<Json> updateStaffRoleApi(JsonValue staffId, QString roleName);
    QCoro::Task<Json> deleteStaffApi(JsonValue staffId);
    // Falls back to /api/v1/staff/roles.
    QCoro::Task<Json> getRoles();
    QCoro::Task<Json> getRolePermissions(qint64 roleId);
    QCoro::Task<Json> getAllPermissions();
    QCoro::Task<Json> toggleRolePermission(qint64 roleId, qint64 permissionId, bool enabled);
    QCoro::Task<Json> createRole(QString roleName, std::optional<qint64> copyFromRoleId = std::nullopt,
                                 QList<qint64> permissionIds = {});
    QCoro::Task<Json> deleteRole(qint64 roleId);
    QCoro::Task<Json> getUserPermissions();

    // ---- payments, dues, expenses (restaurant_api_service_money.cpp) ----
    QCoro::Task<Json> getPayments();
    QCoro::Task<Json> getDuePayments();
    // One page of the vouchers, kExpensePageSize a page.
    static constexpr int kExpensePageSize = 50;
    QCoro::Task<Json> getExpenses(ExpenseFilter filter = {}, qint64 page = 1);
    QCoro::Task<Json> createExpense(Json fields);
    QCoro::Task<Json> updateExpense(JsonValue expenseId, Json fields);
    QCoro::Task<Json> deleteExpense(JsonValue expenseId);
    QCoro::Task<Json> getExpenseCategories(QString search = {});
    QCoro::Task<Json> createExpenseCategory(Json fields);
    QCoro::Task<Json> updateExpenseCategory(JsonValue categoryId, Json fields);
    QCoro::Task<Json> deleteExpenseCategory(JsonValue categoryId);
    QCoro::Task<Json> getExpensePaymentMethods();

    // ---- reports (restaurant_api_service_reports.cpp) ----
    QCoro::Task<Json> getSalesReportApi(ReportFilter filter);          // start/end date and time
    QCoro::Task<Json> getItemReportApi(ReportFilter filter);           // + date_range_type
    QCoro::Task<Json> getCategoryReportApi(ReportFilter filter);
    QCoro::Task<Json> getDeliveryAppReportApi(ReportFilter filter);
    QCoro::Task<Json> getTaxReportApi(ReportFilter filter);            // + tab
    QCoro::Task<Json> getExpenseReportApi(ReportFilter filter);        // dates + date_range_type
    QCoro::Task<Json> getCancelledOrdersReportApi(ReportFilter filter);
    QCoro::Task<Json> getRemovedKotItemsReportApi(ReportFilter filter);

    // ---- settings, profile, branches, templates, WhatsApp (restaurant_api_service_admin.cpp) ----
    QCoro::Task<Json> getRestaurantSettings();
    // With a logo path: multipart with the file under "logo" ("Upload error: …").
    QCoro::Task<Json> updateRestaurantSettings(Json fields, QString logoFilePath = {});
    QCoro::Task<Json> getProfile();
    // With a path naming an existing file: multipart with "profile_photo"
    // ("Profile upload error: …"); otherwise JSON.
    QCoro::Task<Json> updateProfile(QString email, QString name, QString phoneCode, QString phoneNumber,
                                    QString photoFilePath = {});
    QCoro::Task<Json> changePassword(QString currentPassword, QString newPassword, QString confirmation);
    // Sent directly; a failed connection gives "Network error: …".
    QCoro::Task<Json> createBranch(Json fields);
    QCoro::Task<Json> updateBranch(qint64 branchId, Json fields);
    QCoro::Task<Json> deleteBranch(qint64 branchId);
    QCoro::Task<Json> getInvoiceTemplates();
    QCoro::Task<Json> updateInvoiceTemplate(QString templateId);
    QCoro::Task<Json> getWhatsAppStatusApi();
    QCoro::Task<Json> restartWhatsAppApi();
    QCoro::Task<Json> logoutWhatsAppApi();
    QCoro::Task<Json> sendWhatsAppMessageApi(QString message, QString phone);
    QCoro::Task<Json> sendWhatsAppBillApi(qint64 orderId);

private:
    QCoro::Task<Json> _resolveWaiterRequest(JsonValue requestId, std::optional<Json> tableId);

public:
    // ======== END endpoint operations ========================================

private:
    QCoro::Task<Json> _jsonRequest(QByteArray method, QString endpoint, std::optional<Json> body,
                                   QueryParams queryParams, QString idempotencyKey = {});
    // Emits sessionRejected() for a 401 to a signed-in request.
    void _watchSession(const QUrl &url, const HttpHeaders &headers, const ApiHttpReply &reply);

    QNetworkAccessManager *_network = nullptr;
    std::shared_ptr<SecureCredentialStore> _credentialStore;

public:
    // ---- session (restaurant_api_service_session.cpp) ---------------------
    // Storage keys: the token in the secure credential store, the rest (JSON
    // texts) in the key-value store behind the preferences channel.
    static constexpr auto kTokenKey = "restaurant_api_token";
    static constexpr auto kUserKey = "restaurant_auth_user";
    static constexpr auto kRestaurantKey = "restaurant_info";
    static constexpr auto kActiveBranchKey = "restaurant_branch_active";
    static constexpr auto kBranchesKey = "restaurant_branches_list";

    std::optional<QString> token;
    std::optional<RestaurantAuthUser> currentUser;
    std::optional<RestaurantInfo> currentRestaurant;
    std::optional<RestaurantBranchInfo> activeBranch;
    QList<RestaurantBranchInfo> branches;

    // Reads the stored session; never fails. Returns this.
    QCoro::Task<RestaurantApiService *> init();
    // Never fails: a refused or failed sign-in comes back with status false and
    // leaves the client's session as it was. remember false keeps the new
    // session in memory for this run only: nothing is stored, now or by the
    // setters below, until the next sign-in.
    QCoro::Task<RestaurantLoginResponse> login(QString email, QString password, bool remember = true);
    // Signs out on the backend (when a token is held), then forgetSession().
    QCoro::Task<bool> logout();
    // The local part of signing out: clears the session and removes the five
    // stored entries. False when an entry could not be removed (logged;
    // lastSessionError() tells which); the fields are cleared either way.
    QCoro::Task<bool> forgetSession();
    // {"status": bool, "message": text}.
    QCoro::Task<Json> sendPasswordResetLink(QString email);
    QCoro::Task<Json> fetchBranches();
    QCoro::Task<Json> switchBranch(qint64 branchId);
    // Replace the field, then write its one stored entry (failures are logged).
    QCoro::Task<void> setActiveBranch(RestaurantBranchInfo branch);
    QCoro::Task<void> updateCurrentRestaurant(RestaurantInfo restaurant);
    QCoro::Task<void> updateStoredUser(RestaurantAuthUser user);

    // False after a sign-in without "Remember Me" (nothing is stored).
    bool remembersSession() const { return _remembersSession; }
    // The last storage failure of logout (empty when it succeeded).
    QString lastSessionError() const { return _lastSessionError; }

private:
    QString _lastSessionError;
    // False after a sign-in without "Remember Me": nothing of the session is stored.
    bool _remembersSession = true;
};

} // namespace dinevo
