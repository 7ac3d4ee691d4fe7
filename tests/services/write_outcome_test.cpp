// Every write of the operations table against a backend that stores what it
// reads and then answers badly: an answer that proves nothing leaves the
// outcome open, and pressing again sends the first request, body and key, as
// it went; only a refusal the backend said settles the intent.
#include "platform/app_settings.h"
#include "restaurant/services/api_operations.h"
#include "restaurant/services/secure_credential_store.h"
#include "support/await.h"
#include "support/storing_backend.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace dinevo::test {
namespace {

// One accepting body serves every write in the table, so it has to satisfy them all: the press
// after an open outcome expects a value from each operation. The same bytes also make the damaged
// 200 answers, cut in half or padded past the size bound.
const QByteArray kTaken = R"({"status": true, "success": true, "message": "Order placed successfully",
    "order": {"id": 42, "order_number": "ORD-0042"}, "customer": {"id": 5, "name": "Asha"}})";

using Press = std::function<QCoro::Task<Result<Json>>(RestaurantApiService &, WriteIntent)>;

// The quotation marks inside the name have to be escaped in a JSON body, so the byte comparison of
// the first and repeated request covers escaping too. Each call builds an equal object, so two
// presses of the same write ask for the same change.
Json fields()
{
    return Json{{"name", "Sunday \"Brunch\""}, {"amount", 777}};
}

// One press of each write of the operations table, as its screen sends it.
// The steps of a chain (the call form, a request's own completion) are
// reached through the write that starts with them.
const std::map<ApiOperation, Press> &presses()
{
    using Op = ApiOperation;
    using C = RestaurantApiService;
    using I = WriteIntent;
    // Built once, on the first call. The lambdas capture nothing and take the client and intent as
    // arguments, so the same press can be run twice with one intent. The intent travels by value,
    // yet the tests read the outcome from their own copy afterwards: copies must share their
    // state. Keys must be unique, since a std::map built from a list keeps the first of two equal
    // keys and silently drops the other.
    static const std::map<ApiOperation, Press> table = {
        {Op::submitPosOrder, [](C &c, I i) { return api::submitPosOrder(c, Json{{"items", {1, 2}}}, i); }},
        {Op::payPosOrder, [](C &c, I i) { return api::payPosOrder(c, 42, "cash", 273.0, i); }},
        {Op::markOrderPaid, [](C &c, I i) { return api::markOrderPaid(c, 42, "upi", i); }},
        {Op::updateKotStatus, [](C &c, I i) { return api::updateKotStatus(c, 32, "cooking", i); }},
        {Op::cancelKot, [](C &c, I i) { return api::cancelKot(c, 32, i); }},
        {Op::cancelKotItem, [](C &c, I i) { return api::cancelKotItem(c, 7, i); }},
        {Op::posCustomer, [](C &c, I i) { return api::savePosCustomer(c, fields(), i); }},
        {Op::createCustomer, [](C &c, I i) { return api::createCustomer(c, fields(), i); }},
        {Op::updateCustomer, [](C &c, I i) { return api::updateCustomer(c, "3", fields(), i); }},
        {Op::deleteCustomer, [](C &c, I i) { return api::deleteCustomer(c, "3", i); }},
        {Op::createDeliveryExecutive, [](C &c, I i) { return api::createDeliveryExecutive(c, fields(), i); }},
        {Op::updateDeliveryExecutive, [](C &c, I i) { return api::updateDeliveryExecutive(c, "4", fields(), i); }},
        {Op::deleteDeliveryExecutive, [](C &c, I i) { return api::deleteDeliveryExecutive(c, "4", i); }},
        {Op::createStaff, [](C &c, I i) { return api::createStaff(c, fields(), i); }},
        {Op::updateStaff, [](C &c, I i) { return api::updateStaff(c, JsonValue("4"), fields(), i); }},
        {Op::updateStaffRole, [](C &c, I i) { return api::updateStaffRole(c, JsonValue("4"), "Waiter", i); }},
        {Op::deleteStaff, [](C &c, I i) { return api::deleteStaff(c, JsonValue("4"), i); }},
        {Op::createExpense, [](C &c, I i) { return api::createExpense(c, fields(), i); }},
        {Op::updateExpense, [](C &c, I i) { return api::updateExpense(c, JsonValue("9"), fields(), i); }},
        {Op::deleteExpense, [](C &c, I i) { return api::deleteExpense(c, JsonValue("9"), i); }},
        {Op::createExpenseCategory, [](C &c, I i) { return api::createExpenseCategory(c, fields(), i); }},
        {Op::updateExpenseCategory,
         [](C &c, I i) { return api::updateExpenseCategory(c, JsonValue("2"), fields(), i); }},
        {Op::deleteExpenseCategory, [](C &c, I i) { return api::deleteExpenseCategory(c, JsonValue("2"), i); }},
        {Op::createTax, [](C &c, I i) { return api::createTax(c, fields(), i); }},
        {Op::updateTax, [](C &c, I i) { return api::updateTax(c, 2, fields(), i); }},
        {Op::deleteTax, [](C &c, I i) { return api::deleteTax(c, 2, i); }},
        {Op::createItemCategory, [](C &c, I i) { return api::createItemCategory(c, fields(), i); }},
        {Op::updateItemCategory, [](C &c, I i) { return api::updateItemCategory(c, JsonValue("6"), fields(), i); }},
        {Op::deleteItemCategory, [](C &c, I i) { return api::deleteItemCategory(c, JsonValue("6"), i); }},
        {Op::createMenu, [](C &c, I i) { return api::createMenu(c, fields(), i); }},
        {Op::createMenuItem, [](C &c, I i) { return api::createMenuItem(c, fields(), i); }},
        // The dish's edit goes as a form with its picture.
        {Op::updateMenuItem,
         [](C &c, I i) {
             // The repeated body is compared byte for byte for this write as well, so whatever
             // separates the parts of the form must be the same in both requests, not made anew
             // for the second.
             return api::updateMenuItemWithPicture(c, 11, QueryParams{{"item_name", "Dosa"}}, "picture", "dosa.png",
                                                   QString(), i);
         }},
        {Op::bulkImportMenuItems,
         [](C &c, I i) { return api::bulkImportMenuItems(c, "name,price\nDosa,90\n", "menu.csv", QString(), "1", i); }},
        {Op::toggleMenuItemStatus, [](C &c, I i) { return api::toggleMenuItemStatus(c, 11, false, i); }},
        {Op::deleteMenuItem, [](C &c, I i) { return api::deleteMenuItem(c, 11, i); }},
        {Op::createTable, [](C &c, I i) { return api::createTable(c, JsonValue("1"), 4, "available", "T9", i); }},
        {Op::updateTable, [](C &c, I i) { return api::updateTable(c, "1", "9", 4, "available", "T9", i); }},
        {Op::deleteTable, [](C &c, I i) { return api::deleteTable(c, "9", i); }},
        {Op::createArea, [](C &c, I i) { return api::createArea(c, "Patio", i); }},
        {Op::updateArea, [](C &c, I i) { return api::updateArea(c, JsonValue("2"), "Patio", i); }},
        {Op::deleteArea, [](C &c, I i) { return api::deleteArea(c, JsonValue("2"), i); }},
        {Op::regenerateTableQrCode, [](C &c, I i) { return api::regenerateTableQrCode(c, "9", i); }},
        {Op::mergeTables, [](C &c, I i) { return api::mergeTables(c, {2, 3}, 1, i); }},
        {Op::createReservation, [](C &c, I i) { return api::createReservation(c, fields(), i); }},
        {Op::updateReservation, [](C &c, I i) { return api::updateReservation(c, JsonValue("5"), fields(), i); }},
        {Op::deleteReservation, [](C &c, I i) { return api::deleteReservation(c, JsonValue("5"), i); }},
        {Op::callWaiter, [](C &c, I i) { return api::createWaiterRequest(c, Json{{"table_id", 3}}, i); }},
        {Op::createWaiterRequest,
         [](C &c, I i) { return api::createWaiterRequest(c, Json{{"table_id", 3}, {"request_type", "bill"}}, i); }},
        {Op::completeWaiterRequest,
         [](C &c, I i) { return api::resolveWaiterRequest(c, JsonValue("8"), std::nullopt, i); }},
        {Op::resolveWaiterRequest, [](C &c, I i) { return api::resolveWaiterRequest(c, JsonValue("8"), Json(3), i); }},
        {Op::resolveAllWaiterRequests, [](C &c, I i) { return api::resolveAllWaiterRequests(c, {}, i); }},
        {Op::updateRestaurantSettings,
         [](C &c, I i) { return api::updateRestaurantSettings(c, fields(), QString(), i); }},
        {Op::updateProfile,
         [](C &c, I i) { return api::updateProfile(c, "asha@example.in", "Asha", "+91", "98290", QString(), i); }},
        {Op::changePassword, [](C &c, I i) { return api::changePassword(c, "old-one", "new-one", "new-one", i); }},
        {Op::createBranch, [](C &c, I i) { return api::createBranch(c, fields(), i); }},
        {Op::updateBranch, [](C &c, I i) { return api::updateBranch(c, 2, fields(), i); }},
        {Op::deleteBranch, [](C &c, I i) { return api::deleteBranch(c, 2, i); }},
        {Op::updateInvoiceTemplate, [](C &c, I i) { return api::updateInvoiceTemplate(c, "classic", i); }},
        {Op::restartWhatsApp, [](C &c, I i) { return api::restartWhatsApp(c, i); }},
        {Op::logoutWhatsApp, [](C &c, I i) { return api::logoutWhatsApp(c, i); }},
        {Op::sendWhatsAppMessage, [](C &c, I i) { return api::sendWhatsAppMessage(c, "Table ready", "98290", i); }},
        {Op::sendWhatsAppBill, [](C &c, I i) { return api::sendWhatsAppBill(c, 42, i); }},
        {Op::updateOrderStatus, [](C &c, I i) { return api::updateOrderStatus(c, 42, "served", i); }},
        {Op::deleteOrder, [](C &c, I i) { return api::deleteOrder(c, 42, i); }},
        {Op::toggleRolePermission, [](C &c, I i) { return api::toggleRolePermission(c, 2, 7, true, i); }},
        {Op::createRole, [](C &c, I i) { return api::createRole(c, "Captain", std::nullopt, {1, 2}, i); }},
        {Op::deleteRole, [](C &c, I i) { return api::deleteRole(c, 2, i); }},
    };
    return table;
}

// Googletest builds a new fixture for each test, so each starts with its own backend, its own
// client and an empty record of requests. What the tests share is AppSettings, which is set
// through static calls and outlives the fixture.
class WriteOutcomeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The backend is a member, so it is already constructed and can give its address when
        // SetUp runs. The address is set before the client is made, so the client has it from the
        // start.
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        client = std::make_unique<RestaurantApiService>(std::make_shared<MemoryCredentialStore>());
    }
    // Undoes the address, time-outs and reply bound that a test left behind. Googletest runs this
    // even after a failed ASSERT ends the test body early, so one failing row does not pass its
    // settings on to the next test.
    void TearDown() override { AppSettings::reset(); }

    // Declared before the client, so it is destroyed after it: members go in reverse order, and
    // the client never outlives the backend it talks to.
    StoringBackend backend;
    std::unique_ptr<RestaurantApiService> client;
};

// Runs each operation of writeOperations() against each row, with a fresh intent every time. An
// open row gets a second press, which must repeat the first request; a refused row ends once the
// intent has shown a new key.
TEST_F(WriteOutcomeTest, AnAnswerThatProvesNothingKeepsTheWriteAndItsKeyForThePressAfter)
{
    using Then = StoringBackend::Then;
    struct Row {
        const char *name;
        StoringBackend::Answer answer;
        bool open; // the outcome stays unknown
        // Milliseconds. Only the row where the backend stays silent shortens it, to 500, because
        // that row waits out the whole time-out once for each operation.
        int writeTimeoutMs = 60000;
        qint64 replyBound = 0; // > 0: the largest reply read
    };
    const QByteArray page = "<html><body><h1>504 Gateway Time-out</h1></body></html>";
    // Eight rows leave the outcome open and three settle it; the status code alone does not
    // decide, as 200 appears on both sides. The half reply passes the full size of kTaken beside
    // half its bytes. The oversized reply stays valid JSON, since 4096 trailing spaces change
    // nothing in its meaning: only the bound of 1024 bytes makes it fail, and kTaken alone would
    // fit under it.
    const QList<Row> rows = {
        {"the connection dropped after the backend stored it", {Then::close}, true},
        {"no answer within the time-out", {Then::silence}, true, 500},
        {"500 with the backend's JSON", {Then::reply, rawReply(500, "Internal Server Error", "application/json",
                                                           R"({"message": "Server Error"})")}, true},
        {"504 with a gateway page", {Then::reply, rawReply(504, "Gateway Time-out", "text/html", page)}, true},
        {"a web page with 200", {Then::reply, rawReply(200, "OK", "text/html", page)}, true},
        {"a 200 cut in half", {Then::reply, rawReply(200, "OK", "application/json", kTaken.left(kTaken.size() / 2),
                                                  kTaken.size())}, true},
        {"an empty 200", {Then::reply, rawReply(200, "OK", "application/json", "")}, true},
        {"a 200 over the size bound", {Then::reply, rawReply(200, "OK", "application/json", kTaken + QByteArray(4096, ' '))},
         true, 60000, 1024},
        {"422 with status false", {Then::reply, rawReply(422, "Unprocessable Content", "application/json",
                                                     R"({"status": false, "message": "The order is cancelled"})")},
         false},
        {"403", {Then::reply, rawReply(403, "Forbidden", "application/json", R"({"message": "Not allowed"})")}, false},
        {"200 with status false", {Then::reply, rawReply(200, "OK", "application/json",
                                                     R"({"status": false, "success": false, "message": "No"})")},
         false},
    };

    // The loop follows the operations table rather than presses(), so a write added there without
    // a press fails here by name instead of going untested.
    for (const ApiOperation operation : writeOperations()) {
        const auto press = presses().find(operation);
        ASSERT_NE(press, presses().end()) << operationRule(operation).name << " has no press in this table";
        for (const Row &row : rows) {
            SCOPED_TRACE(std::string(operationRule(operation).name) + ": " + row.name);
            // Both limits are set at the top of each pass, because a row may have changed them and
            // a refused row leaves the loop early, before the lines that restore them.
            AppSettings::setRequestTimeoutsMs(30000, row.writeTimeoutMs);
            AppSettings::setMaxReplyBytes(row.replyBound > 0 ? row.replyBound : 20 * 1024 * 1024);
            // Sizes and first() below count from this row's first press, so requests of the row
            // before must be gone.
            backend.stored.clear();
            backend.answer = row.answer;
            WriteIntent intent;
            // Read before the press, because a settled intent gives a different key afterwards and
            // there would be nothing left to compare with.
            const QString firstKey = intent.key();

            const Result<Json> first = await(press->second(*client, intent));
            ASSERT_FALSE(first.has_value());
            // The outcome is told twice, in the error handed to the caller and in the intent
            // itself, and the two must agree.
            EXPECT_EQ(first.error().mayHaveArrived, row.open);
            EXPECT_EQ(intent.isOpen(), row.open);
            // At least one, not exactly one: this line holds for refused rows too, and the exact
            // count is asked only of open outcomes further down.
            ASSERT_GE(backend.stored.size(), 1);
            EXPECT_EQ(backend.stored.first().key, firstKey.toUtf8()) << "the intent's key went with the request";
            if (!row.open) {
                EXPECT_NE(intent.key(), firstKey) << "a refusal lets the intent's next change go under a new key";
                continue;
            }
            ASSERT_EQ(backend.stored.size(), 1) << "nothing else goes out after an open outcome";
            // A copy, not a reference: the second press adds to the stored list, which may move
            // its elements.
            const StoringBackend::Stored sent = backend.stored.first();

            // Pressed again: the same request, body and key, once; the answer
            // that takes it settles the intent.
            AppSettings::setRequestTimeoutsMs(30000, 60000);
            // With the usual limits back, an answer that accepts the write can be read in full,
            // even after the row that allowed only 1024 bytes.
            AppSettings::setMaxReplyBytes(20 * 1024 * 1024);
            backend.answer = {Then::reply, rawReply(200, "OK", "application/json", kTaken)};
            const Result<Json> again = await(press->second(*client, intent));
            EXPECT_TRUE(again.has_value());
            // The list was not cleared between the presses, so two means that the second press
            // sent exactly one request.
            ASSERT_EQ(backend.stored.size(), 2);
            const StoringBackend::Stored &repeat = backend.stored.last();
            EXPECT_EQ(repeat.method, sent.method);
            EXPECT_EQ(repeat.path, sent.path);
            EXPECT_EQ(repeat.key, sent.key);
            EXPECT_EQ(repeat.body, sent.body);
            EXPECT_FALSE(intent.isOpen());
            EXPECT_NE(intent.key(), firstKey);
        }
    }
}

TEST_F(WriteOutcomeTest, AnOpenIntentSendsWhatWentOutNotWhatWasChangedSince)
{
    // A form's Save answered 500 after the backend stored it: the amount was
    // changed on screen before Save was pressed again.
    backend.answer = {StoringBackend::Then::reply,
                      rawReply(500, "Internal Server Error", "application/json", R"({"message": "Server Error"})")};
    // One intent stands for the form across all three presses. It is const, yet its key changes
    // once the write is accepted, so that state lies behind the handle and is shared with the
    // copies passed on.
    const WriteIntent form;
    const auto save = [&](int amount) {
        return api::createExpense(*client, Json{{"title", "Tea"}, {"amount", amount}}, form);
    };
    ASSERT_FALSE(await(save(777)).has_value());
    backend.answer = {StoringBackend::Then::reply, rawReply(200, "OK", "application/json", R"({"success": true})")};
    ASSERT_TRUE(await(save(778)).has_value());
    ASSERT_EQ(backend.stored.size(), 2);
    // The second press was given 778, but 777 went out again under the first key. Its success
    // therefore speaks for 777 only, and 778 reaches the backend with the third press.
    EXPECT_EQ(Json::parse(backend.stored[1].body.toStdString())["amount"], 777);
    EXPECT_EQ(backend.stored[1].key, backend.stored[0].key);

    // Accepted: the next change is a new one, under a new key.
    ASSERT_TRUE(await(save(778)).has_value());
    EXPECT_EQ(Json::parse(backend.stored[2].body.toStdString())["amount"], 778);
    EXPECT_NE(backend.stored[2].key, backend.stored[0].key);
}

// A status change goes out as PUT first. A page answering 404 or 405 shows that the method was not
// taken, so a POST may follow; after a 500 the change may already be done, and after a 422 the
// backend has decided, so a second request would be wrong in both cases.
TEST_F(WriteOutcomeTest, AKotStatusGoesAsTheMethodOverrideOnlyWhenTheMethodIsRefused)
{
    struct Row {
        const char *name;
        QByteArray reply;
        int requests;
    };
    const QList<Row> rows = {
        {"405 page: the method is not taken here", rawReply(405, "Method Not Allowed", "text/html", "<html/>"), 2},
        {"404 page", rawReply(404, "Not Found", "text/html", "<html/>"), 2},
        {"500: the change may be done", rawReply(500, "Internal Server Error", "application/json", R"({"message": "x"})"),
         1},
        {"422 with the backend's words", rawReply(422, "Unprocessable Content", "application/json",
                                              R"({"status": false, "message": "KOT is cancelled"})"),
         1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        backend.stored.clear();
        // The same answer meets every request of the row, so the POST is turned down like the PUT.
        // A count of two thus also shows that the fallback is tried once and not repeated.
        backend.answer = {StoringBackend::Then::reply, row.reply};
        (void)await(api::updateKotStatus(*client, 32, "cooking", WriteIntent()));
        ASSERT_EQ(backend.stored.size(), row.requests);
        EXPECT_EQ(backend.stored.first().method, "PUT");
        if (row.requests == 2) {
            EXPECT_EQ(backend.stored.last().method, "POST");
            // The POST names the method it stands for inside its JSON body, so the backend can
            // still treat it as a PUT.
            EXPECT_EQ(Json::parse(backend.stored.last().body.toStdString())["_method"], "PUT");
        }
    }
}

} // namespace
} // namespace dinevo::test
