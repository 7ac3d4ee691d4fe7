#include "restaurant/services/api_operations.h"

#include "restaurant/models/json_reader.h"
#include "restaurant/services/reply_rules.h"

#include <QUrl>

#include <algorithm>
#include <array>
#include <exception>

namespace dinevo {

namespace {

// "status" (or "success") false, which every 4xx/5xx reply reads as.
bool refusesPayment(const Json &reply)
{
    if (!reply.is_object())
        return true;
    return JsonReader::isFalse(JsonReader::get(reply, "status")) || JsonReader::isFalse(JsonReader::get(reply, "success"));
}

// A payment counts when nothing refuses it and "status" is true or the order
// reads as paid (1).
bool paymentTaken(const Json &reply)
{
    if (refusesPayment(reply))
        return false;
    return JsonReader::isTrue(JsonReader::get(reply, "status")) || JsonReader::isNumberEqual(JsonReader::get(reply, "is_paid"), 1)
        || JsonReader::isNumberEqual(JsonReader::get(reply, "payment_status"), 1);
}

// A KOT status change counts with "status" true, "true" or 1, or with the KOT in the reply.
bool kotStatusTaken(const Json &reply)
{
    const Json *status = JsonReader::get(reply, "status");
    if (status) {
        if (status->is_boolean() && status->get<bool>())
            return true;
        if (status->is_string() && status->get<std::string>() == "true")
            return true;
        if (JsonReader::isNumberEqual(status, 1))
            return true;
    }
    return JsonReader::get(reply, "kot") != nullptr;
}

// The POS's customer save counts with "status" true and the customer it
// stored, read as a map whose name, phone, e-mail and address are texts
// where present. Any other 2xx leaves open whether the customer was stored.
bool posCustomerTaken(const Json &reply)
{
    const Json *status = JsonReader::get(reply, "status");
    const Json *customer = JsonReader::get(reply, "customer");
    if (!status || !status->is_boolean() || !status->get<bool>() || !customer || !customer->is_object())
        return false;
    return std::ranges::all_of(std::array{"name", "phone", "email", "delivery_address"}, [customer](const char *key) {
        const Json *value = JsonReader::get(*customer, key);
        return !value || value->is_null() || value->is_string();
    });
}

// Only a message the backend wrote as text is the save's failure text.
QString posCustomerFailure(const Json &reply, const QString &fixed)
{
    const Json *message = JsonReader::get(reply, "message");
    return message && message->is_string() && !message->get<std::string>().empty()
               ? QString::fromStdString(message->get<std::string>())
               : fixed;
}

constexpr auto kOrderMayHaveArrived =
    "No answer from the server. The order may have reached the kitchen — check Orders before sending again.";

// Every operation read through a Result, with its rules. One row each; the
// texts are those the terminal has always shown for them.
const std::array kRules = {
    ApiOperationRule{ApiOperation::submitPosOrder, "submitPosOrder", replies::statusRule, replies::firstErrorRule,
                     "Failed to submit order", kOrderMayHaveArrived},
    ApiOperationRule{ApiOperation::payPosOrder, "payPosOrder", paymentTaken, replies::messageRule,
                     "Failed to settle payment", ""},
    ApiOperationRule{ApiOperation::markOrderPaid, "markOrderAsPaidApi", paymentTaken, replies::messageRule,
                     "Failed to settle payment", ""},
    ApiOperationRule{ApiOperation::updateKotStatus, "updateKotStatus", kotStatusTaken, replies::messageRule,
                     "Failed to update KOT status", ""},
    ApiOperationRule{ApiOperation::cancelKot, "cancelKot", replies::statusRule, replies::messageRule,
                     "Failed to cancel KOT", ""},
    ApiOperationRule{ApiOperation::cancelKotItem, "cancelKotItem", replies::statusRule, replies::messageRule,
                     "Failed to cancel item", ""},
    ApiOperationRule{ApiOperation::posCustomer, "saveCustomer", posCustomerTaken, posCustomerFailure,
                     "Failed to save customer", ""},
    ApiOperationRule{ApiOperation::createCustomer, "addCustomerApi", replies::eitherRule, replies::firstErrorRule,
                     "Failed to add customer", "",
                     "addCustomerApi", "Error adding customer: "},
    ApiOperationRule{ApiOperation::updateCustomer, "updateCustomerApi", replies::eitherRule, replies::firstErrorRule,
                     "Failed to update customer", "",
                     "updateCustomerApi", "Error updating customer: "},
    ApiOperationRule{ApiOperation::deleteCustomer, "deleteCustomerApi", replies::eitherRule,
                     replies::messageOrErrorRule, "Failed to delete customer", "",
                     "deleteCustomerApi", "Error deleting customer: "},
    ApiOperationRule{ApiOperation::createDeliveryExecutive, "addDeliveryExecutive", replies::eitherRule,
                     replies::firstErrorRule, "Failed to add delivery executive", "",
                     "addDeliveryExecutive", "Error adding delivery executive: "},
    ApiOperationRule{ApiOperation::updateDeliveryExecutive, "updateDeliveryExecutive", replies::eitherRule,
                     replies::firstErrorRule, "Failed to update delivery executive", "",
                     "updateDeliveryExecutive", "Error updating delivery executive: "},
    ApiOperationRule{ApiOperation::deleteDeliveryExecutive, "deleteDeliveryExecutive", replies::eitherRule,
                     replies::messageRule, "Failed to delete delivery executive", "",
                     "deleteDeliveryExecutive", "Error deleting delivery executive: "},
    ApiOperationRule{ApiOperation::createStaff, "addStaff", replies::eitherRule, replies::errorsFirstRule,
                     "Failed to add staff member", "", "addStaff", "Error adding staff: "},
    ApiOperationRule{ApiOperation::updateStaff, "updateStaff", replies::eitherRule, replies::errorsFirstRule,
                     "Failed to update staff", "", "updateStaff", "Error updating staff: "},
    ApiOperationRule{ApiOperation::updateStaffRole, "updateStaff (role)", replies::eitherRule, replies::messageRule,
                     "Failed to update staff", ""},
    ApiOperationRule{ApiOperation::deleteStaff, "deleteStaff", replies::eitherRule, replies::messageOrErrorRule,
                     "Failed to delete staff", "", "deleteStaff", "Error deleting staff: "},
    // Expenses and their categories count only with "success" true; an add or
    // edit shows the first field's first message, a removal the message. Their
    // screens say what came of them, so a client that cannot be made is only
    // answered, with the operation's text before the error.
    ApiOperationRule{ApiOperation::createExpense, "createExpense", replies::successRule, replies::firstKeyRule,
                     "Failed to add expense", "", "", "Failed to add expense: "},
    ApiOperationRule{ApiOperation::updateExpense, "updateExpense", replies::successRule, replies::firstKeyRule,
                     "Failed to update expense", "", "", "Failed to update expense: "},
    ApiOperationRule{ApiOperation::deleteExpense, "deleteExpense", replies::successRule, replies::messageRule,
                     "Failed to delete expense", "", "", "Failed to delete expense: "},
    ApiOperationRule{ApiOperation::createExpenseCategory, "createExpenseCategory", replies::successRule,
                     replies::firstKeyRule, "Failed to create category", "", "", "Failed to create category: "},
    ApiOperationRule{ApiOperation::updateExpenseCategory, "updateExpenseCategory", replies::successRule,
                     replies::firstKeyRule, "Failed to update category", "", "",
                     "Failed to update category: "},
    ApiOperationRule{ApiOperation::deleteExpenseCategory, "deleteExpenseCategory", replies::successRule,
                     replies::messageRule, "Failed to delete category", "", "",
                     "Failed to delete category: "},
    // Taxes count with "status" true and show the reply's message.
    ApiOperationRule{ApiOperation::createTax, "createTaxApi", replies::statusRule, replies::messageRule,
                     "Failed to add tax", "", "", "Error adding tax: "},
    ApiOperationRule{ApiOperation::updateTax, "updateTaxApi", replies::statusRule, replies::messageRule,
                     "Failed to update tax", "", "", "Error updating tax: "},
    ApiOperationRule{ApiOperation::deleteTax, "deleteTaxApi", replies::statusRule, replies::messageRule,
                     "Failed to delete tax", "", "", "Error deleting tax: "},
    ApiOperationRule{ApiOperation::createItemCategory, "addItemCategory", replies::eitherRule,
                     replies::errorsFirstRule, "Failed to add category", "",
                     "addItemCategory", "Error adding category: "},
    ApiOperationRule{ApiOperation::updateItemCategory, "updateItemCategory", replies::eitherRule,
                     replies::errorsFirstRule, "Failed to update category", "",
                     "updateItemCategory", "Error updating category: "},
    ApiOperationRule{ApiOperation::deleteItemCategory, "deleteItemCategory", replies::eitherRule,
                     replies::errorsFirstRule, "Failed to delete category", "",
                     "deleteItemCategory", "Error deleting category: "},
    // A new menu, a dish's availability and a dish's removal count unless the
    // reply refuses them.
    ApiOperationRule{ApiOperation::createMenu, "createMenuApi", replies::notRefusedRule, replies::errorsFirstRule,
                     "Failed to create menu", "",
                     "createMenuApi", "Error creating menu: "},
    // A dish saved counts unless "status" is false; a refusal shows every
    // field's messages, one a line. The file import counts with "status" or
    // "success" true.
    ApiOperationRule{ApiOperation::createMenuItem, "createMenuItemApi", replies::notFalseRule,
                     replies::allErrorsRule, "Failed to save menu item on server", ""},
    ApiOperationRule{ApiOperation::updateMenuItem, "updateMenuItemApi", replies::notFalseRule,
                     replies::allErrorsRule, "Failed to update menu item on server", ""},
    ApiOperationRule{ApiOperation::bulkImportMenuItems, "bulkImportMenuItemsApi", replies::eitherRule,
                     replies::errorsFirstRule, "Bulk import failed", ""},
    ApiOperationRule{ApiOperation::toggleMenuItemStatus, "toggleMenuItemAvailabilityApi", replies::notRefusedRule,
                     replies::errorsFirstRule, "Failed to update availability", ""},
    ApiOperationRule{ApiOperation::deleteMenuItem, "deleteMenuItemApi", replies::notRefusedRule,
                     replies::errorsFirstRule, "Failed to delete menu item", ""},
    // The floor's changes count with "status" true; a refusal shows its first
    // field's error, else its message.
    ApiOperationRule{ApiOperation::createTable, "createTableApi", replies::statusRule, replies::errorsFirstRule,
                     "Failed to add table", "",
                     "", "Error adding table: "},
    ApiOperationRule{ApiOperation::updateTable, "updateTableApi", replies::statusRule, replies::errorsFirstRule,
                     "Failed to update table", "",
                     "", "Error updating table: "},
    ApiOperationRule{ApiOperation::deleteTable, "deleteTableApi", replies::statusRule, replies::errorsFirstRule,
                     "Failed to delete table", "",
                     "", "Error deleting table: "},
    ApiOperationRule{ApiOperation::createArea, "createAreaApi", replies::statusRule, replies::errorsFirstRule,
                     "Failed to add area", "",
                     "", "Error adding area: "},
    ApiOperationRule{ApiOperation::updateArea, "updateAreaApi", replies::statusRule, replies::errorsFirstRule,
                     "Failed to update area", "",
                     "", "Error updating area: "},
    ApiOperationRule{ApiOperation::deleteArea, "deleteAreaApi", replies::statusRule, replies::errorsFirstRule,
                     "Failed to delete area", "",
                     "", "Error deleting area: "},
    ApiOperationRule{ApiOperation::regenerateTableQrCode, "regenerateTableQrCodeApi", replies::statusRule,
                     replies::errorsFirstRule, "Failed to regenerate QR code", "",
                     "", "Error regenerating QR code: "},
    ApiOperationRule{ApiOperation::mergeTables, "mergePosTablesApi", replies::statusRule, replies::errorsFirstRule,
                     "Failed to merge tables", "",
                     "", "Merge error: "},
    // Reservations count with "status" true; their screens name a failure
    // (their own text when the reply gives none), so the rows have no text.
    ApiOperationRule{ApiOperation::createReservation, "addReservation", replies::statusRule,
                     replies::errorsFirstRule, "", ""},
    ApiOperationRule{ApiOperation::updateReservation, "updateReservation", replies::statusRule,
                     replies::errorsFirstRule, "", ""},
    ApiOperationRule{ApiOperation::deleteReservation, "deleteReservation", replies::statusRule,
                     replies::errorsFirstRule, "", ""},
    // Waiter calls: the call form and a completion count with "status" true
    // (else the next way is tried); the last answer with "status" or "success".
    ApiOperationRule{ApiOperation::callWaiter, "callWaiterApi", replies::statusRule, replies::errorsFirstRule,
                     "Failed to call a waiter", ""},
    ApiOperationRule{ApiOperation::createWaiterRequest, "createWaiterRequest", replies::eitherRule,
                     replies::errorsFirstRule, "Failed to call a waiter", ""},
    ApiOperationRule{ApiOperation::completeWaiterRequest, "completeWaiterRequest", replies::statusRule,
                     replies::errorsFirstRule, "Could not mark the call attended", ""},
    ApiOperationRule{ApiOperation::resolveWaiterRequest, "resolveWaiterRequest", replies::eitherRule,
                     replies::errorsFirstRule, "Could not mark the call attended", ""},
    ApiOperationRule{ApiOperation::resolveAllWaiterRequests, "markAllWaiterRequestsCompleted", replies::eitherRule,
                     replies::errorsFirstRule, "Could not mark the calls attended", ""},
    // The settings and the profile count with "status" true; a refusal shows
    // the first field's first message. A branch change shows the message.
    ApiOperationRule{ApiOperation::updateRestaurantSettings, "updateRestaurantSettingsApi", replies::statusRule,
                     replies::firstKeyRule, "Failed to update settings", ""},
    ApiOperationRule{ApiOperation::updateProfile, "updateProfileApi", replies::statusRule, replies::firstKeyRule,
                     "Failed to update profile", "", "", "Error updating profile: "},
    ApiOperationRule{ApiOperation::createBranch, "createBranchApi", replies::statusRule, replies::messageRule,
                     "Failed to create branch", "", "", "Error creating branch: "},
    ApiOperationRule{ApiOperation::updateBranch, "updateBranchApi", replies::statusRule, replies::messageRule,
                     "Failed to update branch", "", "", "Error updating branch: "},
    ApiOperationRule{ApiOperation::deleteBranch, "deleteBranchApi", replies::statusRule, replies::messageRule,
                     "Failed to delete branch", "", "", "Error deleting branch: "},
    ApiOperationRule{ApiOperation::changePassword, "changePasswordApi", replies::statusRule, replies::firstKeyRule,
                     "Failed to change password", "", "", "Error changing password: "},
    ApiOperationRule{ApiOperation::updateInvoiceTemplate, "updateInvoiceTemplateApi", replies::statusRule,
                     replies::messageRule, "Failed to update invoice template", "",
                     "updateInvoiceTemplateApi", "Error updating invoice template: "},
    // The backend's WhatsApp client: "status" or "success" true; a failure
    // shows the reply's error before its message.
    ApiOperationRule{ApiOperation::restartWhatsApp, "restartWhatsAppClientLiveApi", replies::eitherRule,
                     replies::errorOrMessageRule, "Failed to restart WhatsApp client", "", "",
                     "Error restarting WhatsApp client: "},
    ApiOperationRule{ApiOperation::logoutWhatsApp, "logoutWhatsAppClientLiveApi", replies::eitherRule,
                     replies::errorOrMessageRule, "Failed to disconnect WhatsApp client", "", "",
                     "Error disconnecting WhatsApp: "},
    ApiOperationRule{ApiOperation::sendWhatsAppMessage, "sendWhatsAppTestMessageLiveApi", replies::eitherRule,
                     replies::errorOrMessageRule, "Failed to dispatch test WhatsApp message", "", "",
                     "Error sending test WhatsApp: "},
    ApiOperationRule{ApiOperation::sendWhatsAppBill, "sendWhatsAppBillLiveApi", replies::eitherRule,
                     replies::errorOrMessageRule, "Failed to send WhatsApp bill", "",
                     "", "Error sending WhatsApp bill: "},
    // The order register's status and removal count with "status" true and
    // say only their own text.
    ApiOperationRule{ApiOperation::updateOrderStatus, "updateOrderStatusApi", replies::statusRule,
                     replies::fixedRule, "Failed to update order status", ""},
    ApiOperationRule{ApiOperation::deleteOrder, "deleteOrderApi", replies::statusRule, replies::fixedRule,
                     "Failed to delete draft order", ""},
    // Roles: "status" or "success" true; a failure shows the message, else the error.
    ApiOperationRule{ApiOperation::toggleRolePermission, "togglePermission", replies::eitherRule,
                     replies::messageOrErrorRule, "Failed to update permission", ""},
    ApiOperationRule{ApiOperation::createRole, "createRoleApi", replies::eitherRule, replies::messageOrErrorRule,
                     "Failed to create role", "",
                     "createRoleApi", "Error creating role: "},
    ApiOperationRule{ApiOperation::deleteRole, "deleteRoleApi", replies::eitherRule, replies::messageOrErrorRule,
                     "Failed to delete role", "", "deleteRoleApi", "Error deleting role: "},
};

// A list load's answer: "success" true with its rows under "data".
bool successWithRows(const Json &reply)
{
    return replies::successRule(reply) && reply.contains("data") && reply.at("data").is_array();
}

// A report's answer: "success" true with its figures under "data".
bool successWithReport(const Json &reply)
{
    return replies::successRule(reply) && replies::isObject(reply, "data");
}

// The staff list's answer: not refused, with its rows under "data", "staff"
// or "employees".
bool staffRows(const Json &reply)
{
    if (replies::isFalse(reply, "status") || replies::isFalse(reply, "success") || !reply.is_object())
        return false;
    for (const char *key : {"data", "staff", "employees"})
        if (reply.contains(key) && reply.at(key).is_array())
            return true;
    return false;
}

// The waiter board's answer: not refused by "status", and "status" or
// "success" true or a list of calls (a refusal with only a message is not).
bool waiterBoard(const Json &reply)
{
    if (replies::isFalse(reply, "status"))
        return false;
    if (replies::eitherRule(reply))
        return true;
    for (const char *key : {"requests_list", "areas", "data", "waiter_requests", "requests"})
        if (reply.is_object() && reply.contains(key) && reply.at(key).is_array())
            return true;
    return false;
}

// The branches' answer: "status" true with a "branches" value.
bool statusWithBranches(const Json &reply)
{
    return replies::statusRule(reply) && !reply.value("branches", Json()).is_null();
}

// The order register's answer: "status" true with the list under "orders".
bool statusWithOrders(const Json &reply)
{
    return replies::statusRule(reply) && reply.contains("orders") && reply.at("orders").is_array();
}

// One order's answer: "status" true with the order under "order".
bool statusWithOrder(const Json &reply)
{
    return replies::statusRule(reply) && JsonReader::object(reply, "order") != nullptr;
}

// The tables' answer: "status" true with the list under "tables".
bool statusWithTables(const Json &reply)
{
    return replies::statusRule(reply) && reply.contains("tables") && reply.at("tables").is_array();
}

// The taxes' answer: "status" true with at least one tax under "taxes".
bool statusWithTaxes(const Json &reply)
{
    return replies::statusRule(reply) && reply.contains("taxes") && reply.at("taxes").is_array()
           && !reply.at("taxes").empty();
}

// A list under `key` of the reply.
bool hasList(const Json &reply, const char *key)
{
    return reply.is_object() && reply.contains(key) && reply.at(key).is_array();
}

// The customer book's answer: "status" true with the list under "customers".
bool statusWithCustomers(const Json &reply) { return replies::statusRule(reply) && hasList(reply, "customers"); }

// The POS customer search: "status" true with "customers", or a "data" list
// without "status" false.
bool customerSearchList(const Json &reply)
{
    return (replies::statusRule(reply) && hasList(reply, "customers"))
           || (hasList(reply, "data") && !replies::isFalse(reply, "status"));
}

// A customer's orders: "status" true with the list under "orders".
bool statusWithCustomerOrders(const Json &reply) { return replies::statusRule(reply) && hasList(reply, "orders"); }

// Any answer: the load's store step reads what it finds.
bool anyAnswer(const Json &) { return true; }

// "Failed to load …", with the reply's message (else its error) after a colon.
QString fixedWithReason(const Json &reply, const QString &fixed)
{
    QString reason = replies::keyText(reply, "message");
    if (reason.isEmpty())
        reason = replies::keyText(reply, "error");
    return reason.isEmpty() ? fixed : fixed + QStringLiteral(": ") + reason;
}

// Every load read through the load helper. The texts are those the screens
// have always shown for them.
const std::array kLoads = {
    ApiLoadRule{ApiLoad::payments, "fetchPaymentsApi", replies::eitherRule, replies::messageRule,
                "Failed to load payments.", "Could not fetch payments. Check connection.", false, "", false},
    ApiLoadRule{ApiLoad::duePayments, "fetchDuePaymentsApi", replies::eitherRule, replies::messageRule,
                "Failed to load due payments.", "Could not fetch due payments. Check connection.", false, "", false},
    // The expense screens' side lists fail quietly: a console line, the list kept.
    ApiLoadRule{ApiLoad::expenseCategories, "fetchExpenseCategoriesApi", successWithRows, nullptr, "", "", false,
                "[RestaurantController] Error fetching expense categories: ", false},
    ApiLoadRule{ApiLoad::expensePaymentMethods, "fetchExpensePaymentMethodsApi", successWithRows, nullptr, "", "", false,
                "[RestaurantController] Error fetching expense payment methods: ", false},
    ApiLoadRule{ApiLoad::expenses, "fetchExpensesApi", successWithRows, nullptr, "", "", false,
                "[RestaurantController] Error fetching expenses: ", false},
    // Reports show no toasts; a throw is a console line under the load's name.
    ApiLoadRule{ApiLoad::salesReport, "fetchSalesReportApi", successWithReport, nullptr, "", "", false,
                "❌ [fetchSalesReportApi] ", false},
    ApiLoadRule{ApiLoad::itemReport, "fetchItemReportApi", successWithReport, nullptr, "", "", false,
                "❌ [fetchItemReportApi] ", false},
    ApiLoadRule{ApiLoad::categoryReport, "fetchCategoryReportApi", successWithReport, nullptr, "", "", false,
                "❌ [fetchCategoryReportApi] ", false},
    ApiLoadRule{ApiLoad::deliveryReport, "fetchDeliveryReportApi", successWithReport, nullptr, "", "", false,
                "❌ [fetchDeliveryReportApi] ", false},
    ApiLoadRule{ApiLoad::taxReport, "fetchTaxReportApi", successWithReport, nullptr, "", "", false,
                "❌ [fetchTaxReportApi] ", false},
    ApiLoadRule{ApiLoad::expenseReport, "fetchExpenseReportApi", successWithReport, nullptr, "", "", false,
                "❌ [fetchExpenseReportApi] ", false},
    ApiLoadRule{ApiLoad::cancelledOrdersReport, "fetchCancelledOrdersReportApi", successWithReport, nullptr, "", "", false,
                "❌ [fetchCancelledOrdersReportApi] ", false},
    ApiLoadRule{ApiLoad::removedKotReport, "fetchRemovedKotReportApi", successWithReport, nullptr, "", "", false,
                "❌ [fetchRemovedKotReportApi] ", false},
    // The floor's tables, areas and QR codes: "status" true (the tables with
    // their list); a failure is a console line.
    ApiLoadRule{ApiLoad::tables, "fetchTablesApi", statusWithTables, nullptr, "", "", false,
                "Error fetching tables: ", false},
    ApiLoadRule{ApiLoad::areas, "fetchAreasApi", replies::statusRule, nullptr, "", "", false,
                "Error fetching areas: ", false},
    ApiLoadRule{ApiLoad::qrCodes, "fetchQrCodesApi", replies::statusRule, nullptr, "", "", false,
                "Error fetching QR codes: ", false},
    // The customer book: "status" true with its "customers"; when it does not
    // come, the POS customer search stands in (its list under "customers",
    // else under "data" when "status" is not false). Both are quiet here; the
    // store says when neither gave a list. A customer's orders fail quietly.
    ApiLoadRule{ApiLoad::customers, "fetchCustomersApi", statusWithCustomers, nullptr, "", "", false,
                "❌ [fetchCustomersApi] ", false},
    ApiLoadRule{ApiLoad::customerSearch, "getPosCustomerSearch", customerSearchList, nullptr, "", "", false,
                "❌ [fetchCustomersApi] ", false},
    ApiLoadRule{ApiLoad::customerOrders, "fetchCustomerOrdersApi", statusWithCustomerOrders, nullptr, "", "", false,
                "❌ [fetchCustomerOrdersApi] ", false},
    // Riders and their phone codes fail quietly; the staff list says why it failed.
    ApiLoadRule{ApiLoad::deliveryExecutives, "fetchDeliveryExecutivesApi", replies::eitherRule, nullptr, "", "",
                false, "❌ [fetchDeliveryExecutivesApi] ", false},
    ApiLoadRule{ApiLoad::deliveryPhoneCodes, "fetchDeliveryPhoneCodesApi", successWithRows, nullptr, "", "", false,
                "❌ [fetchDeliveryPhoneCodesApi] ", false},
    ApiLoadRule{ApiLoad::staff, "fetchStaffApi", staffRows, fixedWithReason, "Failed to load staff", "", false,
                "❌ [fetchStaffApi] ", false},
    // A refused waiter board is kept and marked stale.
    ApiLoadRule{ApiLoad::waiterRequests, "fetchWaiterRequestsApi", waiterBoard, nullptr, "", "", false,
                "❌ [fetchWaiterRequestsApi] ", false},
    ApiLoadRule{ApiLoad::branches, "fetchBranchesApi", statusWithBranches, nullptr, "", "", false,
                "Error fetching branches: ", false},
    // The order register: "status" true with its "orders"; quiet.
    ApiLoadRule{ApiLoad::orders, "fetchOrdersApi", statusWithOrders, nullptr, "", "", false,
                "❌ [RESTAURANT ORDERS ERROR] fetchOrdersApi: ", false},
    // The bookings take whatever comes: the store reads the list and counts it finds.
    ApiLoadRule{ApiLoad::reservations, "fetchReservationsApi", anyAnswer, nullptr, "", "", false,
                "❌ [fetchReservationsApi] ", false},
    // The outlet's settings and taxes fail quietly, a console line when they
    // throw; the menu-item form options stand in for taxes that did not come,
    // and say nothing at all.
    ApiLoadRule{ApiLoad::restaurantSettings, "fetchRestaurantSettingsApi", replies::statusRule, nullptr, "", "",
                false, "❌ [fetchRestaurantSettingsApi] ", false},
    ApiLoadRule{ApiLoad::taxes, "fetchTaxesApi", statusWithTaxes, nullptr, "", "", false, "❌ [fetchTaxesApi] ", false},
    ApiLoadRule{ApiLoad::formOptionTaxes, "getMenuItemFormOptions", anyAnswer, nullptr, "", "", false, "", false},
    // The WhatsApp link's state: whatever the backend says is shown.
    ApiLoadRule{ApiLoad::whatsAppStatus, "fetchWhatsAppStatusLiveApi", anyAnswer, nullptr, "",
                "Failed to get WhatsApp status: ", true,
                "❌ [WHATSAPP STATUS ERROR] fetchWhatsAppStatusLiveApi: ", false},
    ApiLoadRule{ApiLoad::whatsAppStatusQuietly, "fetchWhatsAppStatusLiveApi", anyAnswer, nullptr, "", "", false,
                "❌ [WHATSAPP STATUS ERROR] fetchWhatsAppStatusLiveApi: ", false},
    ApiLoadRule{ApiLoad::invoiceTemplates, "fetchInvoiceTemplates", replies::statusRule, replies::messageRule,
                "Failed to load invoice templates", "Failed to load invoice templates: ", true,
                "❌ [fetchInvoiceTemplates] ", false},
    // Loads of values already read (ctl::loadValue): what came is the answer.
    // The dashboard fails quietly: a console line, the order list stands in.
    ApiLoadRule{ApiLoad::dashboard, "fetchDashboardData", anyAnswer, nullptr, "", "", false,
                "❌ [RESTAURANT DASHBOARD ERROR] fetchDashboardData: ", false},
    // The POS look-ups: a warning when they throw; the order number and a
    // menu's dishes say nothing at all.
    ApiLoadRule{ApiLoad::posInitialData, "fetchPosInitialData", anyAnswer, nullptr, "", "", false,
                "❌ [POS INITIAL DATA ERROR] fetchPosInitialData: ", true},
    ApiLoadRule{ApiLoad::posPhoneCodes, "fetchPosPhoneCodes", anyAnswer, nullptr, "", "", false,
                "❌ [fetchPosPhoneCodes ERROR]: ", true},
    ApiLoadRule{ApiLoad::posDeliveryPlatforms, "fetchPosDeliveryPlatforms", anyAnswer, nullptr, "", "", false,
                "❌ [POS PLATFORMS REFRESH ERROR]: ", true},
    ApiLoadRule{ApiLoad::posWaiters, "fetchPosWaitersApi", anyAnswer, nullptr, "", "", false,
                "❌ [fetchPosWaitersApi] ", true},
    ApiLoadRule{ApiLoad::posCategories, "fetchPosCategories", anyAnswer, nullptr, "", "", false,
                "❌ [POS CATEGORIES REFRESH ERROR]: ", true},
    ApiLoadRule{ApiLoad::posOrderNumber, "fetchPosOrderNumber", anyAnswer, nullptr, "", "", false, "", false},
    ApiLoadRule{ApiLoad::posMenuItems, "filterByMenu", anyAnswer, nullptr, "", "", false, "", false},
    // The POS tables and the item categories: a console line when they throw.
    ApiLoadRule{ApiLoad::posTables, "fetchPosTables", anyAnswer, nullptr, "", "", false,
                "❌ [POS TABLES REFRESH ERROR]: ", false},
    ApiLoadRule{ApiLoad::itemCategories, "fetchItemCategoriesApi", anyAnswer, nullptr, "", "", false,
                "❌ [fetchItemCategoriesApi] ", false},
    // The KOT board and the POS's running orders: "status" true (the orders
    // with their list); a warning when they throw. The order in hand is
    // refreshed quietly; a draft refused says why, and a throw says so.
    ApiLoadRule{ApiLoad::kots, "fetchKots", replies::statusRule, nullptr, "", "", false,
                "❌ [KOT API ERROR] fetchKots: ", true},
    ApiLoadRule{ApiLoad::ongoingOrders, "fetchOngoingOrdersApi", statusWithOrders, nullptr, "", "", false,
                "❌ [FETCH ONGOING ORDERS ERROR]: ", true},
    ApiLoadRule{ApiLoad::editingOrder, "getPosOrderDetails", statusWithOrder, nullptr, "", "", false, "", false},
    ApiLoadRule{ApiLoad::draftOrder, "loadDraftOrder", statusWithOrder, replies::messageRule,
                "Failed to load draft order", "Error loading draft order", false, "❌ [LOAD DRAFT ERROR]: ", true},
};

QList<std::pair<QString, QStringList>> fieldErrorsOf(const Json &reply)
{
    QList<std::pair<QString, QStringList>> out;
    const Json *errors = JsonReader::object(reply, "errors");
    if (!errors)
        return out;
    for (const auto &[field, value] : errors->items()) {
        QStringList messages;
        if (value.is_array()) {
            for (const Json &entry : value)
                if (!entry.is_null())
                    messages.append(JsonReader::textForm(entry));
        } else if (!value.is_null()) {
            messages.append(JsonReader::textForm(value));
        }
        out.append({QString::fromStdString(field), messages});
    }
    return out;
}

} // namespace

QList<ApiOperation> writeOperations()
{
    QList<ApiOperation> out;
    for (const auto &rule : kRules)
        out.append(rule.operation);
    return out;
}

const ApiOperationRule &operationRule(ApiOperation operation)
{
    for (const auto &rule : kRules)
        if (rule.operation == operation)
            return rule;
    std::terminate(); // every operation has its row
}

const ApiLoadRule &loadRule(ApiLoad load)
{
    for (const auto &rule : kLoads)
        if (rule.load == load)
            return rule;
    std::terminate(); // every load has its row
}

namespace {

// What the answer's text was: as read when its map was made, else read now
// (an answer put together without the client).
ReplyBody bodyOf(const ApiAnswer &answer)
{
    if (answer.body != ReplyBody::unread)
        return answer.body;
    if (answer.wire.text.trimmed().isEmpty())
        return ReplyBody::empty;
    const Json body = parseJson(answer.wire.text.toStdString());
    return body.is_discarded() ? ReplyBody::unreadable : body.is_object() ? ReplyBody::object : ReplyBody::otherJson;
}

// A 2xx JSON reply (or a 204, which says "done" without a body) the
// operation's rule accepts. Any other empty 2xx is a reply that broke off.
bool isAccepted(const ApiOperationRule &rule, const ApiAnswer &answer, ReplyBody body)
{
    const ApiHttpReply &wire = answer.wire;
    return wire.received && wire.textDecoded && wire.isSuccess() && body != ReplyBody::unreadable
           && (body != ReplyBody::empty || wire.statusCode == 204) && rule.accepted(answer.map);
}

// "status" or "success" false (or 0, or "false"): the backend read the
// request and said no.
bool saysNo(const Json &reply)
{
    const auto no = [&reply](std::string_view key) {
        const Json *value = JsonReader::get(reply, key);
        return JsonReader::isFalse(value) || JsonReader::isNumberEqual(value, 0)
            || (value && value->is_string() && value->get<std::string>() == "false");
    };
    return reply.is_object() && (no("status") || no("success"));
}

// The backend read the request and gave its word on it: any 4xx, or a 2xx
// read as a JSON object.
bool answered(const ApiAnswer &answer, ReplyBody body)
{
    const ApiHttpReply &wire = answer.wire;
    return wire.received
           && ((wire.statusCode >= 400 && wire.statusCode < 500)
               || (wire.isSuccess() && wire.textDecoded && body == ReplyBody::object));
}

// Said after the failure's own text when the write may have been stored (the
// client says it already of a connection dropped after sending, and the
// order's time-out text of the order).
constexpr auto kMayHaveBeenSaved = "It may have been saved.";

ApiError failureOf(const ApiOperationRule &rule, const ApiAnswer &answer, ReplyBody body)
{
    const ApiHttpReply &wire = answer.wire;
    ApiError error;
    keepReply(error, answer.map);
    error.backendMessage = replies::keyText(answer.map, "message");
    error.fieldErrors = fieldErrorsOf(answer.map);
    // Only a reply in which the backend read the request and said no proves a
    // refusal: a 4xx, or a readable 2xx object that says "status" or
    // "success" false. Everything else leaves the outcome open: no reply after
    // the request went out, a time-out, a reply too large to read, any 5xx,
    // and a 2xx that is a page, cut off, empty, not an object, or says
    // neither yes nor no.
    if (!wire.received) {
        error.kind = wire.tooLarge   ? ApiErrorKind::unreadable
                     : wire.timedOut ? ApiErrorKind::timeOut
                                     : ApiErrorKind::network;
        error.mayHaveArrived = wire.tooLarge || wire.timedOut || wire.mayHaveArrived;
    } else {
        error.httpStatus = wire.statusCode;
        const bool readable = wire.textDecoded && body == ReplyBody::object;
        const bool refused = answered(answer, body) && (!wire.isSuccess() || saysNo(answer.map));
        if (wire.isSuccess())
            error.kind = refused ? ApiErrorKind::refused : ApiErrorKind::unreadable;
        else
            // The backend's own words (a 422 with its message) are a refusal;
            // a page or an empty reply is only its HTTP status.
            error.kind = readable ? ApiErrorKind::refused : ApiErrorKind::httpStatus;
        error.mayHaveArrived = !refused;
    }
    const QString fixed = QString::fromUtf8(rule.fixedText);
    error.message = error.kind == ApiErrorKind::timeOut && *rule.timeOutText
                        ? QString::fromUtf8(rule.timeOutText)
                        : rule.failureText(answer.map, fixed);
    if (error.mayHaveArrived && !error.message.contains(QLatin1String("may have")))
        error.message = (error.message.isEmpty() ? QString() : error.message + QLatin1Char('\n'))
                        + QString::fromUtf8(kMayHaveBeenSaved);
    return error;
}

} // namespace

Result<Json> decodeAnswer(ApiOperation operation, const ApiAnswer &answer)
{
    const ApiOperationRule &rule = operationRule(operation);
    const ReplyBody body = answer.wire.received && answer.wire.textDecoded ? bodyOf(answer) : ReplyBody::unread;
    if (isAccepted(rule, answer, body))
        return answer.map;
    return failureOf(rule, answer, body);
}

Result<Json> decodeAnswer(ApiOperation operation, ApiAnswer &&answer)
{
    const ApiOperationRule &rule = operationRule(operation);
    const ReplyBody body = answer.wire.received && answer.wire.textDecoded ? bodyOf(answer) : ReplyBody::unread;
    if (isAccepted(rule, answer, body))
        return std::move(answer.map);
    return failureOf(rule, answer, body);
}

QCoro::Task<ApiAnswer> sendJson(RestaurantApiService &api, QByteArray method, QString endpoint, std::optional<Json> body,
                                QueryParams queryParams, QString idempotencyKey)
{
    const QString urlText = RestaurantApiService::buildUrl(endpoint, queryParams);
    const QUrl url(urlText);
    HttpHeaders headers = api._buildHeaders(url);
    if (!idempotencyKey.isEmpty())
        headers.emplaceBack("Idempotency-Key", idempotencyKey.toUtf8());
    const QString word = QString::fromLatin1(method);
    ApiAnswer answer;
    try {
        const QString shown = url.isValid() ? url.toString(QUrl::FullyEncoded) : urlText;
        if (body)
            RestaurantApiService::_logRequest(word, shown, *body);
        else
            RestaurantApiService::_logRequest(word, shown);
        std::optional<QByteArray> payload;
        if (body)
            payload = QByteArray::fromStdString(body->dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace));
        answer.wire = co_await api._send(method, url, headers, std::move(payload));
        answer.map = api._processResponse(word, shown, answer.wire, /*logReply=*/true, &answer.body);
        answer.wire.text = QString();
    } catch (const std::exception &e) {
        answer.wire = ApiHttpReply{};
        answer.map = RestaurantApiService::connectionError(QStringLiteral("Connection error: "), QString::fromUtf8(e.what()));
    }
    co_return answer;
}

WriteSend jsonWrite(QByteArray method, QString endpoint, std::optional<Json> body)
{
    return [method = std::move(method), endpoint = std::move(endpoint),
            body = std::move(body)](RestaurantApiService &client, QString key) {
        return sendJson(client, method, endpoint, body, {}, std::move(key));
    };
}

bool backendAnswered(const ApiAnswer &answer)
{
    const ReplyBody body = answer.wire.received && answer.wire.textDecoded ? bodyOf(answer) : ReplyBody::unread;
    return answered(answer, body);
}

namespace api {

Result<Json> readLoad(ApiLoad load, Json reply)
{
    const ApiLoadRule &rule = loadRule(load);
    if (rule.accepted(reply))
        return std::move(reply);
    return loadFailure(reply, rule.failureText ? rule.failureText(reply, QString::fromUtf8(rule.fixedText)) : QString());
}

ApiError loadFailure(const Json &reply, QString message)
{
    ApiError error;
    // Only the backend's own word refuses a load; any other reply leaves
    // open what it would have answered.
    error.kind = replies::isTrue(reply, "timed_out")        ? ApiErrorKind::timeOut
                 : replies::isTrue(reply, "outcome_unknown") ? ApiErrorKind::httpStatus
                                                             : ApiErrorKind::refused;
    keepReply(error, reply);
    error.backendMessage = replies::keyText(reply, "message");
    error.fieldErrors = fieldErrorsOf(reply);
    error.message = std::move(message);
    return error;
}

QCoro::Task<Result<Json>> write(RestaurantApiService &client, ApiOperation operation, WriteIntent intent,
                                WriteSend request)
{
    // While the intent is open, what went out goes again as it went.
    std::shared_ptr<const HeldWrite> held = intent.held();
    if (!held)
        held = std::make_shared<const HeldWrite>(HeldWrite{operation, std::move(request)});
    Result<Json> result = decodeAnswer(held->operation, co_await held->send(client, intent.key()));
    if (!result && result.error().mayHaveArrived)
        intent.hold(std::move(held));
    else
        intent.settle();
    co_return result;
}

QCoro::Task<Result<Json>> send(RestaurantApiService &client, ApiOperation operation, WriteIntent intent,
                               QByteArray method, QString endpoint, std::optional<Json> body)
{
    co_return co_await write(client, operation, std::move(intent),
                             jsonWrite(std::move(method), std::move(endpoint), std::move(body)));
}

} // namespace api
} // namespace dinevo
