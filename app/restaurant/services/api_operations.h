#pragma once
// Backend operations whose reply is read once, into a Result (api_result.h),
// by the rule the operation names in one table: what counts as accepted and
// which text a failure shows. The controller acts on the Result; it no longer
// judges the map itself.
//
// The requests are exactly those of the RestaurantApiService members of the
// same name (which now answer with resultMap() of these), so the log lines,
// headers, idempotency keys and bodies do not change.
// Included by .cpp files: it pulls in the full JSON header.

#include "restaurant/models/json_value.h"
#include "restaurant/services/api_reply.h"

#include <nlohmann/json.hpp> // Result<Json> holds the whole map
#include "restaurant/services/restaurant_api_service.h"
#include "platform/write_intent.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace dinevo {

enum class ApiOperation {
    submitPosOrder, // a new order, or an addition to a running order
    payPosOrder,
    markOrderPaid,  // the pay route's fall-back on a backend without it
    updateKotStatus,
    cancelKot,
    cancelKotItem,
    posCustomer,    // the POS's own save of a new customer
    createCustomer,
    updateCustomer,
    deleteCustomer,
    createDeliveryExecutive,
    updateDeliveryExecutive,
    deleteDeliveryExecutive,
    createStaff,
    updateStaff,
    updateStaffRole,
    deleteStaff,
    createExpense,
    updateExpense,
    deleteExpense,
    createExpenseCategory,
    updateExpenseCategory,
    deleteExpenseCategory,
    createTax,
    updateTax,
    deleteTax,
    createItemCategory,
    updateItemCategory,
    deleteItemCategory,
    createMenu,
    createMenuItem,          // a dish, as JSON or with its picture as a form
    updateMenuItem,
    toggleMenuItemStatus,
    deleteMenuItem,
    bulkImportMenuItems,
    createTable,
    updateTable,
    deleteTable,
    createArea,
    updateArea,
    deleteArea,
    regenerateTableQrCode,
    mergeTables,
    createReservation,
    updateReservation,
    deleteReservation,
    callWaiter,              // the call form: it names only the table
    createWaiterRequest,
    completeWaiterRequest,   // a request's own completion, then the collective one
    resolveWaiterRequest,    // the last way: PATCH …/resolve
    resolveAllWaiterRequests,
    updateRestaurantSettings, // as JSON, or with the logo as a form
    updateProfile,            // as JSON, or with the photo as a form
    changePassword,
    createBranch,
    updateBranch,
    deleteBranch,
    updateInvoiceTemplate,
    restartWhatsApp,
    logoutWhatsApp,
    sendWhatsAppMessage,
    sendWhatsAppBill,
    updateOrderStatus,
    deleteOrder,
    toggleRolePermission,
    createRole,
    deleteRole,
};

struct ApiOperationRule {
    ApiOperation operation;
    const char *name;
    // The reply (2xx, read as JSON) is the backend's acceptance.
    bool (*accepted)(const Json &reply);
    // The text of a refusal or failure, from the reply and the operation's own text.
    QString (*failureText)(const Json &reply, const QString &fixed);
    const char *fixedText;
    // Shown instead when no answer came in time ("" keeps the client's words).
    const char *timeOutText;
    // For a write through ctl::write (write.h) when the client cannot be
    // made: the console line's label ("" for none) and the toast's start
    // before the error ("" for none).
    const char *readyLog = "";
    const char *readyText = "";
};

// The operation's row of the table.
const ApiOperationRule &operationRule(ApiOperation operation);
// Every operation of the table, in its order.
QList<ApiOperation> writeOperations();

// Loads: the requests that fetch what a screen lists or shows. Each reads the
// client's result map (a failed connection is the client's refusal map) by
// its row: what counts as an answer, the toast of a refusal, the toast and
// the console line when the load throws (no client, a row that cannot be read).
enum class ApiLoad {
    payments,
    duePayments,
    expenseCategories,
    expensePaymentMethods,
    expenses, // the first page of a period; the store reads the others by the same rule
    salesReport,
    itemReport,
    categoryReport,
    deliveryReport,
    taxReport,
    expenseReport,
    cancelledOrdersReport,
    removedKotReport,
    tables,
    areas,
    qrCodes,
    customers,
    customerSearch, // the POS customer search standing in for the book
    customerOrders,
    deliveryExecutives,
    deliveryPhoneCodes,
    staff,
    invoiceTemplates,
    restaurantSettings,
    taxes,
    formOptionTaxes, // the menu-item form options standing in for the taxes
    whatsAppStatus,
    whatsAppStatusQuietly, // the screen's polling: no toast
    waiterRequests,
    branches,
    orders,
    reservations,
    // Loads whose client member answers with values already read: their rows
    // carry the console line and the toast of a throw only.
    dashboard,
    posInitialData, // the POS's nine look-ups, each with its own fall-back
    posPhoneCodes,
    posDeliveryPlatforms,
    posWaiters,
    posCategories,
    posOrderNumber,
    posMenuItems, // a menu's dishes, joined to those shown
    posTables,    // the POS tables, standing in for the floor's
    itemCategories,
    kots,          // the KOT board
    ongoingOrders, // the POS's running orders
    editingOrder,  // the order in hand, as the backend holds it now
    draftOrder,    // a draft taken into the cart
};

struct ApiLoadRule {
    ApiLoad load;
    const char *name;
    bool (*accepted)(const Json &reply);
    // The toast of a reply not accepted, from the reply and fixedText; nullptr: no toast.
    QString (*failureText)(const Json &reply, const QString &fixed);
    const char *fixedText;
    // The toast when the load throws ("" for none); with throwAddsError the
    // error's text follows it.
    const char *networkText;
    bool throwAddsError;
    // The console line's start when the load throws, before the error's text ("" for none).
    const char *errorLog;
    // The console line is a warning, not a debug line.
    bool warns;
};

// The load's row of the table.
const ApiLoadRule &loadRule(ApiLoad load);

// A request's answer before any operation read it: the client's result map
// and what the wire said. Once the map is made from the reply's text, the
// text is let go and body says what it was.
struct ApiAnswer {
    Json map{};
    ApiHttpReply wire{};
    ReplyBody body = ReplyBody::unread;
};

// The reply read by the operation's rule. A 2xx JSON reply its rule accepts
// is the value (the map); anything else an ApiError of its kind. An answer
// handed over whole gives its map away instead of copying it.
Result<Json> decodeAnswer(ApiOperation operation, const ApiAnswer &answer);
Result<Json> decodeAnswer(ApiOperation operation, ApiAnswer &&answer);

// Whether the backend read the request and gave its word on it: any 4xx, or
// a 2xx read as a JSON object. No reply, a time-out, a 5xx, a page, an
// empty, cut or oversized reply prove nothing of what it holds or did; a
// failure is a refusal only when the backend answered and said no.
bool backendAnswered(const ApiAnswer &answer);

// Sends one JSON request as the client's own request operations do (same log
// lines, headers and result map) and keeps the wire facts with the map.
QCoro::Task<ApiAnswer> sendJson(RestaurantApiService &api, QByteArray method, QString endpoint,
                                std::optional<Json> body, QueryParams queryParams = {}, QString idempotencyKey = {});
// Posts one multipart form as RestaurantApiService::postMultipart does (same
// log lines and result map; a failed request gives "<failurePrefix><error>")
// and keeps the wire facts with the map. Throws std::runtime_error when the
// file path is used and cannot be read: nothing was sent.
QCoro::Task<ApiAnswer> sendMultipart(RestaurantApiService &api, QString endpoint, MultipartUpload upload,
                                     QString idempotencyKey, QString failurePrefix = QStringLiteral("Upload error: "));

// One request of a write, as it can be sent again: it goes out under the key
// it is given. What it captures is what goes out each time.
using WriteSend = std::function<QCoro::Task<ApiAnswer>(RestaurantApiService &client, QString idempotencyKey)>;

// The request an intent holds while its outcome is unknown, with the
// operation whose rule reads its answer.
struct HeldWrite {
    ApiOperation operation;
    WriteSend send;
};

// A JSON request (sendJson) as a WriteSend.
WriteSend jsonWrite(QByteArray method, QString endpoint, std::optional<Json> body = std::nullopt);
// A multipart form (sendMultipart) as a WriteSend; a file that cannot be read
// throws from the send, and nothing went out. The form is put together on
// the first send that reads its file, and each later send posts the same
// bytes (boundary and file as they first went).
WriteSend multipartWrite(QString endpoint, MultipartUpload upload,
                         QString failurePrefix = QStringLiteral("Upload error: "));

namespace api {

// The client's map of a load read by its row: the reply when accepted, else a
// failure whose text is the row's toast ("" when the row shows none): a
// refusal, or, for a map marked "outcome_unknown" (no answer of the backend's
// own) or "timed_out", one of kind httpStatus or timeOut. A reply handed over
// is given to the result, not copied.
Result<Json> readLoad(ApiLoad load, Json reply);

// A load's map that does not hold what was asked for, read as readLoad reads
// a refused one: of kind timeOut ("timed_out"), httpStatus ("outcome_unknown")
// or refused, with the backend's message and field errors, and `message` as
// its text.
ApiError loadFailure(const Json &reply, QString message);

// The order cancel reasons: the "cancel_reasons" list as sent when "status"
// is true, else the failure (loadFailure) in the backend's words, else
// "The cancel reasons could not be loaded.". The request is that of
// RestaurantApiService::getOrderCancelReasons.
QCoro::Task<Result<Json>> orderCancelReasons(RestaurantApiService &client);

// The one way a write goes out: under the intent's key; while the intent is
// open (its last request's outcome unknown), its held request goes instead of
// `request`, body and key as they went. The answer is read by the operation's
// row; an unknown outcome (ApiError::mayHaveArrived) keeps the request held,
// any other answer settles the intent.
QCoro::Task<Result<Json>> write(RestaurantApiService &client, ApiOperation operation, WriteIntent intent,
                                WriteSend request);

// A JSON write (jsonWrite) through write().
QCoro::Task<Result<Json>> send(RestaurantApiService &client, ApiOperation operation, WriteIntent intent,
                               QByteArray method, QString endpoint, std::optional<Json> body = std::nullopt);

// Every write below takes the intent it belongs to (write_intent.h): its
// request goes under the intent's key, and a repeat of an open intent sends
// what went out the first time.

// ---- POS orders and payments (restaurant_api_service_live.cpp) ----
QCoro::Task<Result<Json>> submitPosOrder(RestaurantApiService &client, Json payload, WriteIntent intent);
QCoro::Task<Result<Json>> payPosOrder(RestaurantApiService &client, qint64 orderId, QString paymentMethod,
                                      double amount, WriteIntent intent);
QCoro::Task<Result<Json>> markOrderPaid(RestaurantApiService &client, qint64 orderId, QString paymentMethod,
                                        WriteIntent intent);

// ---- KOTs ----
// PUT, then POST with "_method" "PUT" only when the backend refused the PUT
// as a method it does not take (404 or 405 without its JSON answer).
QCoro::Task<Result<Json>> updateKotStatus(RestaurantApiService &client, qint64 kotId, QString status, WriteIntent intent);
QCoro::Task<Result<Json>> cancelKot(RestaurantApiService &client, qint64 kotId, WriteIntent intent);
QCoro::Task<Result<Json>> cancelKotItem(RestaurantApiService &client, qint64 kotItemId, WriteIntent intent);

// ---- customers and delivery executives (restaurant_api_service_people.cpp) ----
// The POS's save: a new customer from the order's customer dialog.
QCoro::Task<Result<Json>> savePosCustomer(RestaurantApiService &client, Json fields, WriteIntent intent);
QCoro::Task<Result<Json>> createCustomer(RestaurantApiService &client, Json fields, WriteIntent intent);
QCoro::Task<Result<Json>> updateCustomer(RestaurantApiService &client, QString customerId, Json fields, WriteIntent intent);
QCoro::Task<Result<Json>> deleteCustomer(RestaurantApiService &client, QString customerId, WriteIntent intent);

// ---- delivery executives (restaurant_api_service_people.cpp) ----
QCoro::Task<Result<Json>> createDeliveryExecutive(RestaurantApiService &client, Json fields, WriteIntent intent);
QCoro::Task<Result<Json>> updateDeliveryExecutive(RestaurantApiService &client, QString executiveId, Json fields, WriteIntent intent);
QCoro::Task<Result<Json>> deleteDeliveryExecutive(RestaurantApiService &client, QString executiveId, WriteIntent intent);

// ---- staff (restaurant_api_service_people.cpp) ----
QCoro::Task<Result<Json>> createStaff(RestaurantApiService &client, Json fields, WriteIntent intent);
QCoro::Task<Result<Json>> updateStaff(RestaurantApiService &client, JsonValue staffId, Json fields, WriteIntent intent);
QCoro::Task<Result<Json>> updateStaffRole(RestaurantApiService &client, JsonValue staffId, QString roleName, WriteIntent intent);
QCoro::Task<Result<Json>> deleteStaff(RestaurantApiService &client, JsonValue staffId, WriteIntent intent);

// ---- expenses and expense categories (restaurant_api_service_money.cpp) ----
QCoro::Task<Result<Json>> createExpense(RestaurantApiService &client, Json fields, WriteIntent intent);
QCoro::Task<Result<Json>> updateExpense(RestaurantApiService &client, JsonValue expenseId, Json fields, WriteIntent intent);
QCoro::Task<Result<Json>> deleteExpense(RestaurantApiService &client, JsonValue expenseId, WriteIntent intent);
QCoro::Task<Result<Json>> createExpenseCategory(RestaurantApiService &client, Json fields, WriteIntent intent);
QCoro::Task<Result<Json>> updateExpenseCategory(RestaurantApiService &client, JsonValue categoryId, Json fields, WriteIntent intent);
QCoro::Task<Result<Json>> deleteExpenseCategory(RestaurantApiService &client, JsonValue categoryId, WriteIntent intent);

// ---- menu: taxes, item categories, menus, dishes (restaurant_api_service_menu.cpp) ----
QCoro::Task<Result<Json>> createTax(RestaurantApiService &client, Json fields, WriteIntent intent);
QCoro::Task<Result<Json>> updateTax(RestaurantApiService &client, qint64 taxId, Json fields, WriteIntent intent);
QCoro::Task<Result<Json>> deleteTax(RestaurantApiService &client, qint64 taxId, WriteIntent intent);
QCoro::Task<Result<Json>> createItemCategory(RestaurantApiService &client, Json fields, WriteIntent intent);
QCoro::Task<Result<Json>> updateItemCategory(RestaurantApiService &client, JsonValue categoryId, Json fields, WriteIntent intent);
QCoro::Task<Result<Json>> deleteItemCategory(RestaurantApiService &client, JsonValue categoryId, WriteIntent intent);
QCoro::Task<Result<Json>> createMenu(RestaurantApiService &client, Json fields, WriteIntent intent);
// A dish as JSON; …WithPicture sends the fields as a form with the picture
// under "image" (its bytes, else the file at imageFilePath, which throws when
// it cannot be read).
QCoro::Task<Result<Json>> createMenuItem(RestaurantApiService &client, Json fields, WriteIntent intent);
QCoro::Task<Result<Json>> createMenuItemWithPicture(RestaurantApiService &client, QueryParams fields,
                                                    QByteArray imageBytes, QString imageFileName,
                                                    QString imageFilePath, WriteIntent intent);
QCoro::Task<Result<Json>> updateMenuItem(RestaurantApiService &client, qint64 itemId, Json fields, WriteIntent intent);
QCoro::Task<Result<Json>> updateMenuItemWithPicture(RestaurantApiService &client, qint64 itemId, QueryParams fields,
                                                    QByteArray imageBytes, QString imageFileName,
                                                    QString imageFilePath, WriteIntent intent);
// The file under "file", then "csv_file", then "upload_file" while the
// refusal asks for another of them; the last answer is the result. A file
// that cannot be read throws on the first try.
QCoro::Task<Result<Json>> bulkImportMenuItems(RestaurantApiService &client, QByteArray fileBytes, QString fileName,
                                              QString filePath, QString kitchen, WriteIntent intent);
QCoro::Task<Result<Json>> toggleMenuItemStatus(RestaurantApiService &client, qint64 itemId, bool available, WriteIntent intent);
QCoro::Task<Result<Json>> deleteMenuItem(RestaurantApiService &client, qint64 itemId, WriteIntent intent);

// ---- the floor: tables, areas, QR codes (restaurant_api_service_floor.cpp), merging (…_live.cpp) ----
QCoro::Task<Result<Json>> createTable(RestaurantApiService &client, JsonValue areaId, qint64 seatingCapacity,
                                      QString status, QString tableCode, WriteIntent intent);
QCoro::Task<Result<Json>> updateTable(RestaurantApiService &client, JsonValue areaId, QString tableId,
                                      qint64 seatingCapacity, QString status, QString tableCode, WriteIntent intent);
QCoro::Task<Result<Json>> deleteTable(RestaurantApiService &client, QString tableId, WriteIntent intent);
QCoro::Task<Result<Json>> createArea(RestaurantApiService &client, QString areaName, WriteIntent intent);
QCoro::Task<Result<Json>> updateArea(RestaurantApiService &client, JsonValue areaId, QString areaName, WriteIntent intent);
QCoro::Task<Result<Json>> deleteArea(RestaurantApiService &client, JsonValue areaId, WriteIntent intent);
QCoro::Task<Result<Json>> regenerateTableQrCode(RestaurantApiService &client, QString tableId, WriteIntent intent);
QCoro::Task<Result<Json>> mergeTables(RestaurantApiService &client, QList<qint64> sourceTableIds,
                                      qint64 targetTableId, WriteIntent intent);

// ---- reservations and waiter requests (restaurant_api_service_floor.cpp) ----
QCoro::Task<Result<Json>> createReservation(RestaurantApiService &client, Json reservation, WriteIntent intent);
QCoro::Task<Result<Json>> updateReservation(RestaurantApiService &client, JsonValue reservationId, Json changes, WriteIntent intent);
QCoro::Task<Result<Json>> deleteReservation(RestaurantApiService &client, JsonValue reservationId, WriteIntent intent);
// A request that names only the table goes by the call form first; one that
// says what it is for goes whole.
QCoro::Task<Result<Json>> createWaiterRequest(RestaurantApiService &client, Json request, WriteIntent intent);
// The request's own completion, else the collective one naming it, else
// PATCH …/resolve, whose answer is the result.
QCoro::Task<Result<Json>> resolveWaiterRequest(RestaurantApiService &client, JsonValue requestId,
                                               std::optional<Json> tableId, WriteIntent intent);
// Every request by its own completion (refused when any is not taken), or the
// collective completion when none is named.
QCoro::Task<Result<Json>> resolveAllWaiterRequests(RestaurantApiService &client, QStringList requestIds, WriteIntent intent);

// ---- settings, profile, password, branches, invoice template, WhatsApp (restaurant_api_service_admin.cpp) ----
// With a logo path: a form with the file under "logo" ("Upload error: …").
QCoro::Task<Result<Json>> updateRestaurantSettings(RestaurantApiService &client, Json fields,
                                                   QString logoFilePath, WriteIntent intent);
// With a path naming an existing file: a form with it under "profile_photo"
// ("Profile upload error: …"); otherwise JSON.
QCoro::Task<Result<Json>> updateProfile(RestaurantApiService &client, QString email, QString name,
                                        QString phoneCode, QString phoneNumber, QString photoFilePath, WriteIntent intent);
// Branches are sent directly (no request log line); a failed connection
// gives "Network error: …".
QCoro::Task<Result<Json>> createBranch(RestaurantApiService &client, Json fields, WriteIntent intent);
QCoro::Task<Result<Json>> updateBranch(RestaurantApiService &client, qint64 branchId, Json fields, WriteIntent intent);
QCoro::Task<Result<Json>> deleteBranch(RestaurantApiService &client, qint64 branchId, WriteIntent intent);
QCoro::Task<Result<Json>> changePassword(RestaurantApiService &client, QString currentPassword,
                                         QString newPassword, QString confirmation, WriteIntent intent);
QCoro::Task<Result<Json>> updateInvoiceTemplate(RestaurantApiService &client, QString templateId, WriteIntent intent);
QCoro::Task<Result<Json>> restartWhatsApp(RestaurantApiService &client, WriteIntent intent);
QCoro::Task<Result<Json>> logoutWhatsApp(RestaurantApiService &client, WriteIntent intent);
QCoro::Task<Result<Json>> sendWhatsAppMessage(RestaurantApiService &client, QString message, QString phone, WriteIntent intent);
QCoro::Task<Result<Json>> sendWhatsAppBill(RestaurantApiService &client, qint64 orderId, WriteIntent intent);

// ---- the order register: status and removal (restaurant_api_service_live.cpp) ----
QCoro::Task<Result<Json>> updateOrderStatus(RestaurantApiService &client, qint64 orderId, QString status, WriteIntent intent);
QCoro::Task<Result<Json>> deleteOrder(RestaurantApiService &client, qint64 orderId, WriteIntent intent);

// ---- roles (restaurant_api_service_people.cpp) ----
QCoro::Task<Result<Json>> toggleRolePermission(RestaurantApiService &client, qint64 roleId, qint64 permissionId,
                                               bool enabled, WriteIntent intent);
QCoro::Task<Result<Json>> createRole(RestaurantApiService &client, QString roleName,
                                     std::optional<qint64> copyFromRoleId, QList<qint64> permissionIds, WriteIntent intent);
QCoro::Task<Result<Json>> deleteRole(RestaurantApiService &client, qint64 roleId, WriteIntent intent);

} // namespace api
} // namespace dinevo
