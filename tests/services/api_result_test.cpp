// Each operation's reply read once into a Result by its row of the rule
// table: accepted or not by the operation's own test, the kind of failure
// from what the wire said, and the text the operation shows.
#include "restaurant/services/api_operations.h"

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

// Builds the wire record of a reply that did arrive. The error text and the three failure flags
// stay as the type sets them, so whatever failure a row expects must come out of the status, the
// reason phrase and the body alone. The reason may be left out because only the rows whose
// expected text quotes it, such as "HTTP 404: Not Found", depend on it.
ApiHttpReply answered(int status, const QByteArray &text, const QString &reason = QString())
{
    ApiHttpReply wire;
    // This flag picks the decoder in answerOf() and answerAsSent(): true sends the record to
    // decodeReply(), false to failedReply().
    wire.received = true;
    wire.statusCode = status;
    wire.reasonPhrase = reason;
    // Body and text carry the same content, once as bytes and once as a string, and both are
    // filled so that a reader of either sees the same reply. In the 204 rows both are empty.
    wire.body = text;
    wire.text = QString::fromUtf8(text);
    return wire;
}

// Builds the wire record of a request that got no usable reply. The flags separate the kinds the
// table expects: timedOut gives timeOut, tooLarge gives unreadable, and neither of them gives
// network. No status is set, which is why these rows expect an httpStatus of 0.
ApiHttpReply unanswered(const QString &error, bool timedOut, bool mayHaveArrived, bool tooLarge = false)
{
    ApiHttpReply wire;
    wire.received = false;
    wire.error = error;
    wire.timedOut = timedOut;
    // For a network failure this decides the warning in the text: a refused connection passes
    // false and keeps its plain words, a connection closed after sending passes true and gets the
    // "may have been saved" line.
    wire.mayHaveArrived = mayHaveArrived;
    // The one row that sets this leaves mayHaveArrived false and still expects the error to say
    // true, because a reply of whatever size shows that the request reached the server.
    wire.tooLarge = tooLarge;
    return wire;
}

// The answer as sendJson() gives it: the client's own result map with the wire.
ApiAnswer answerOf(const ApiHttpReply &wire)
{
    // The prefix given to failedReply() turns up only in the expected texts of the network rows,
    // as in "Connection error: Connection refused"; a time-out and a reply that is too large have
    // words of their own. The wire is copied whole, so decodeAnswer() can still look at the raw
    // text here.
    return {.map = wire.received ? RestaurantApiService::decodeReply(wire)
                                 : RestaurantApiService::failedReply(QStringLiteral("Connection error: "), wire),
            .wire = wire};
}

// The answer as the client hands it on: the text read once into the map and
// let go, what it was kept beside it.
ApiAnswer answerAsSent(const ApiHttpReply &wire)
{
    // Filled step by step rather than in one expression, because decodeReply() needs the address
    // of the body member of the very answer that is returned.
    ApiAnswer answer;
    answer.wire = wire;
    // The map is read from the caller's record and not from the copy in the answer, so emptying
    // that copy below takes nothing from it. For an unanswered request nothing fills answer.body,
    // and it keeps its initial state.
    answer.map = wire.received ? RestaurantApiService::decodeReply(wire, &answer.body)
                               : RestaurantApiService::failedReply(QStringLiteral("Connection error: "), wire);
    // With both raw forms emptied, a page saying "ok" and an empty body look alike on the wire.
    // decodeAnswer() can then tell them apart only by what answer.body and the map hold, which is
    // what this second form of the answer puts to the test.
    answer.wire.text = QString();
    answer.wire.body = QByteArray();
    return answer;
}

// One row of the table: the reply that goes in, then the outcome expected. Rows are filled by
// position, so the order of these members is the order of the columns; moving one would shift
// values in the rows. The last four have defaults, which lets an accepted row stop after its true.
struct Case {
    // Shown by SCOPED_TRACE when a check fails. The rows give string literals, which live as long
    // as the program, so the bare pointer stays valid.
    const char *name;
    ApiOperation operation;
    ApiHttpReply wire;
    // When this is true the members below are not compared at all, and only the map is checked.
    bool accepted;
    // The default merely fills accepted rows; the rows that expect a failure each name their kind.
    ApiErrorKind kind = ApiErrorKind::refused;
    // Zero is the expectation for a request without a usable reply, including the one whose reply
    // was too large.
    int httpStatus = 0;
    // The whole text is compared, line breaks included. Empty is a real expectation as well: a
    // booking refused with only {"status": false} must give no text.
    QString message{};
    // Set in the rows where the outcome on the server is open. It is left out where the backend
    // plainly refused, for instance with a 422, and where the connection was never made.
    bool mayHaveArrived = false;
};

// Runs each row through decodeAnswer() twice, once with the raw text at hand and once with it let
// go, and checks the Result and the map got back from it. The operation selects the rule, so one
// body can have opposite outcomes: {"success": true} adds a customer, but for a tax it is
// unreadable and may have been saved.
TEST(ApiResult, EachOperationReadsItsReplyByItsOwnRule)
{
    using K = ApiErrorKind;
    using Op = ApiOperation;
    // Starts with a line break because it is added below whatever text was chosen. A 503 with the
    // message "Maintenance" is thus expected as "Maintenance", a new line, then this sentence. The
    // rows that expect it also expect mayHaveArrived to be true.
    const QString saved = QStringLiteral("\nIt may have been saved.");
    // Takes the place of the usual words instead of being added to them, and only for
    // submitPosOrder after a time-out. A payment in the same state keeps "No answer from the
    // server" plus the line above. Sending an order again could make the kitchen cook it twice, so
    // this text tells the user to look first.
    const QString orderOpen =
        "No answer from the server. The order may have reached the kitchen — check Orders before sending again.";
    // The rows cover three outcomes: a yes, a no, and neither. A plain refusal or a 4xx leaves no
    // doubt about saving. A 2xx that says neither is unreadable and may have been saved:
    // {"status": 1} for cancelKot, which wants a real true. A 5xx is a failure even if its body
    // says true. Some menu operations turn this round and take what is not refused, so an empty
    // 204 passes for toggleMenuItemStatus. A rule changed in the table of operations needs its
    // rows here changed with it.
    const QList<Case> cases = {
        {"order taken", Op::submitPosOrder, answered(200, R"({"status": true, "order": {"id": 5}})"), true},
        {"order refused: a field's error says more", Op::submitPosOrder,
         answered(200, R"({"status": false, "message": "Invalid", "errors": {"table_id": ["Table is merged"]}})"), false,
         K::refused, 200, "Table is merged"},
        {"order refused with 422 and only a message", Op::submitPosOrder,
         answered(422, R"({"message": "The given data was invalid."})"), false, K::refused, 422,
         "The given data was invalid."},
        {"a 2xx that says true in another key is no order, and may have made one", Op::submitPosOrder,
         answered(200, R"({"success": true})"), false, K::unreadable, 200, "Failed to submit order" + saved, true},
        {"an error page: the order may be in", Op::submitPosOrder,
         answered(500, "<html>oops</html>", "Internal Server Error"), false, K::httpStatus, 500,
         "HTTP 500: Internal Server Error" + saved, true},
        {"a 5xx whose JSON says true is no order, and may have made one", Op::submitPosOrder,
         answered(503, R"({"status": true, "message": "Maintenance"})"), false, K::refused, 503,
         "Maintenance" + saved, true},
        {"no answer in time: the order may be in", Op::submitPosOrder, unanswered("timed out", true, true), false,
         K::timeOut, 0, orderOpen, true},
        {"dropped after sending", Op::submitPosOrder, unanswered("the connection closed", false, true), false,
         K::network, 0, "Connection error: the connection closed" + saved, true},
        {"no connection", Op::submitPosOrder, unanswered("Connection refused", false, false), false, K::network, 0,
         "Connection error: Connection refused"},
        {"a reply too large to read: the backend took the request", Op::submitPosOrder,
         unanswered("The server's reply is too large", false, false, true), false, K::unreadable, 0,
         "The server's reply is too large" + saved, true},

        {"payment taken", Op::payPosOrder, answered(200, R"({"status": true})"), true},
        {"payment read as paid", Op::payPosOrder, answered(200, R"({"is_paid": 1})"), true},
        {"payment refused whatever else it says", Op::payPosOrder,
         answered(200, R"({"status": true, "success": false, "message": "Declined"})"), false, K::refused, 200,
         "Declined"},
        {"payment: a page that is no JSON may have been taken", Op::payPosOrder, answered(200, "ok"), false,
         K::unreadable, 200, "Unreadable reply from the server (HTTP 200)" + saved, true},
        {"pay route absent", Op::payPosOrder, answered(404, "", "Not Found"), false, K::httpStatus, 404,
         "HTTP 404: Not Found"},
        {"no payment, no words", Op::markOrderPaid, answered(200, R"({"status": false})"), false, K::refused, 200,
         "Failed to settle payment"},
        {"payment: no answer in time keeps the client's words", Op::payPosOrder, unanswered("timed out", true, true),
         false, K::timeOut, 0, "No answer from the server" + saved, true},

        {"KOT status as text", Op::updateKotStatus, answered(200, R"({"status": "true"})"), true},
        {"KOT status with the KOT", Op::updateKotStatus, answered(200, R"({"kot": {"id": 3}})"), true},
        {"KOT status refused", Op::updateKotStatus, answered(200, R"({"status": 0})"), false, K::refused, 200,
         "Failed to update KOT status"},
        {"KOT cancel needs true: a 1 says neither yes nor no", Op::cancelKot, answered(200, R"({"status": 1})"),
         false, K::unreadable, 200, "Failed to cancel KOT" + saved, true},
        {"KOT item cancelled", Op::cancelKotItem, answered(200, R"({"status": true})"), true},

        {"customer added by success", Op::createCustomer, answered(201, R"({"success": true})"), true},
        {"customer refused", Op::createCustomer, answered(200, R"({"status": false})"), false, K::refused, 200,
         "Failed to add customer"},
        {"customer edit refused by a field", Op::updateCustomer,
         answered(422, R"({"message": "Invalid", "errors": {"phone": "The phone has already been taken."}})"), false,
         K::refused, 422, "The phone has already been taken."},
        {"customer delete refused by an error", Op::deleteCustomer,
         answered(200, R"({"status": false, "error": "Customer has orders"})"), false, K::refused, 200,
         "Customer has orders"},

        {"rider added by status", Op::createDeliveryExecutive, answered(200, R"({"status": true})"), true},
        {"rider edit refused by a field", Op::updateDeliveryExecutive,
         answered(422, R"({"errors": {"phone": ["The phone must be 10 digits."]}})"), false, K::refused, 422,
         "The phone must be 10 digits."},
        {"staff refused: the errors decide", Op::createStaff,
         answered(422, R"({"message": "Invalid", "errors": {"email": ["The email has already been taken."]}})"), false,
         K::refused, 422, "The email has already been taken."},
        {"staff refused with empty errors: the operation's text", Op::updateStaff,
         answered(200, R"({"status": false, "message": "Invalid", "errors": {}})"), false, K::refused, 200,
         "Failed to update staff"},
        {"staff role refused: the message", Op::updateStaffRole,
         answered(200, R"({"status": false, "message": "Unknown role", "errors": {"role": ["x"]}})"), false,
         K::refused, 200, "Unknown role"},
        {"staff delete refused by an error", Op::deleteStaff, answered(200, R"({"success": false, "error": "Owner"})"),
         false, K::refused, 200, "Owner"},
        {"rider delete: the message only, never the error", Op::deleteDeliveryExecutive,
         answered(200, R"({"status": false, "error": "Rider is on a delivery"})"), false, K::refused, 200,
         "Failed to delete delivery executive"},

        {"expense added by success", Op::createExpense, answered(201, R"({"success": true, "data": {"id": 4}})"), true},
        {"an expense needs success, status is not enough", Op::createExpense, answered(200, R"({"status": true})"),
         false, K::unreadable, 200, "Failed to add expense" + saved, true},
        {"expense edit refused by a field", Op::updateExpense,
         answered(422, R"({"message": "Invalid", "errors": {"amount": ["The amount must be at least 0."]}})"), false,
         K::refused, 422, "The amount must be at least 0."},
        {"expense edit: a field error that is no list leaves the message", Op::updateExpense,
         answered(200, R"({"success": false, "message": "Invalid", "errors": {"amount": "Too big"}})"), false,
         K::refused, 200, "Invalid"},
        {"expense delete: the message, never a field", Op::deleteExpense,
         answered(200, R"({"success": false, "message": "Expense is locked", "errors": {"id": ["x"]}})"), false,
         K::refused, 200, "Expense is locked"},
        {"category added", Op::createExpenseCategory, answered(200, R"({"success": true})"), true},
        {"category refused by a field", Op::createExpenseCategory,
         answered(422, R"({"success": false, "errors": {"name": ["The name has already been taken."]}})"), false,
         K::refused, 422, "The name has already been taken."},
        {"category edit refused without words", Op::updateExpenseCategory, answered(200, R"({"success": false})"),
         false, K::refused, 200, "Failed to update category"},
        {"category delete refused without words", Op::deleteExpenseCategory, answered(200, R"({"status": false})"),
         false, K::refused, 200, "Failed to delete category"},

        {"tax added", Op::createTax, answered(200, R"({"status": true, "message": "Tax added"})"), true},
        {"a tax needs status, success is not enough", Op::createTax, answered(200, R"({"success": true})"), false,
         K::unreadable, 200, "Failed to add tax" + saved, true},
        {"tax edit refused: the message, never a field", Op::updateTax,
         answered(422, R"({"message": "Invalid", "errors": {"percent": ["Too big"]}})"), false, K::refused, 422,
         "Invalid"},
        {"tax delete: no connection", Op::deleteTax, unanswered("Connection refused", false, false), false,
         K::network, 0, "Connection error: Connection refused"},
        {"dish category added by success", Op::createItemCategory, answered(201, R"({"success": true})"), true},
        {"dish category refused: the errors decide", Op::updateItemCategory,
         answered(422, R"({"message": "Invalid", "errors": {"category_name": ["Taken"]}})"), false, K::refused, 422,
         "Taken"},
        {"dish category delete refused by an error", Op::deleteItemCategory,
         answered(200, R"({"status": false, "error": "Category has dishes"})"), false, K::refused, 200,
         "Category has dishes"},
        {"menu: a reply that refuses nothing is taken", Op::createMenu, answered(200, R"({"menu": {"id": 4}})"), true},
        {"menu: status decides over success", Op::createMenu, answered(200, R"({"status": true, "success": false})"),
         true},
        {"menu: success false without status refuses", Op::createMenu, answered(200, R"({"success": false})"), false,
         K::refused, 200, "Failed to create menu"},
        {"availability: an empty 2xx is taken", Op::toggleMenuItemStatus, answered(204, ""), true},
        {"availability refused by status", Op::toggleMenuItemStatus,
         answered(200, R"({"status": false, "success": true, "message": "Dish is archived"})"), false, K::refused, 200,
         "Dish is archived"},
        {"dish delete: an error page", Op::deleteMenuItem, answered(500, "<html/>", "Internal Server Error"), false,
         K::httpStatus, 500, "HTTP 500: Internal Server Error" + saved, true},
        {"dish saved: only status false refuses", Op::createMenuItem, answered(200, R"({"success": false})"), true},
        {"dish saved: an empty 2xx is taken", Op::updateMenuItem, answered(204, ""), true},
        {"dish refused: every field's messages, one a line", Op::createMenuItem,
         answered(422, R"({"message": "Invalid", "errors": {"item_name": ["Taken", "Too long"], "price": "Too low"}})"),
         false, K::refused, 422, "Taken\nToo long\nToo low"},
        {"dish refused without words", Op::updateMenuItem, answered(200, R"({"status": false})"), false, K::refused,
         200, "Failed to update menu item on server"},
        {"dish form: no answer in time keeps the client's words", Op::createMenuItem,
         unanswered("timed out", true, true), false, K::timeOut, 0, "No answer from the server" + saved, true},
        {"import taken by success", Op::bulkImportMenuItems, answered(200, R"({"success": true})"), true},
        {"import needs a true, a reply that refuses nothing is not enough", Op::bulkImportMenuItems,
         answered(200, R"({"message": "Queued"})"), false, K::unreadable, 200, "Queued" + saved, true},
        {"import refused: the errors decide", Op::bulkImportMenuItems,
         answered(422, R"({"message": "Invalid", "errors": {"file": ["The file must be a CSV."]}})"), false,
         K::refused, 422, "The file must be a CSV."},

        {"table added", Op::createTable, answered(201, R"({"status": true, "table": {"id": 9}})"), true},
        {"table: success is not enough, nor a refusal", Op::createTable, answered(200, R"({"success": true})"),
         false, K::unreadable, 200, "Failed to add table" + saved, true},
        {"table code taken", Op::updateTable,
         answered(422, R"({"message": "Invalid", "errors": {"table_code": ["The table code has already been taken."]}})"),
         false, K::refused, 422, "The table code has already been taken."},
        {"area delete refused with its reason", Op::deleteArea,
         answered(200, R"({"status": false, "message": "Area has tables"})"), false, K::refused, 200,
         "Area has tables"},
        {"merge refused without words", Op::mergeTables, answered(200, R"({"status": false})"), false, K::refused, 200,
         "Failed to merge tables"},
        {"merge: dropped after sending", Op::mergeTables, unanswered("the connection closed", false, true), false,
         K::network, 0, "Connection error: the connection closed" + saved, true},
        {"QR code regenerated", Op::regenerateTableQrCode, answered(200, R"({"status": true})"), true},

        {"booking refused without words: no text, the screen names it", Op::createReservation,
         answered(200, R"({"status": false})"), false, K::refused, 200, ""},
        {"booking refused by a field", Op::updateReservation,
         answered(422, R"({"message": "Invalid", "errors": {"table_id": ["The table is booked."]}})"), false,
         K::refused, 422, "The table is booked."},
        {"booking delete: no connection", Op::deleteReservation, unanswered("Connection refused", false, false),
         false, K::network, 0, "Connection error: Connection refused"},
        {"the call form needs status", Op::callWaiter, answered(200, R"({"success": true})"), false,
         K::unreadable, 200, "Failed to call a waiter" + saved, true},
        {"a waiter request taken by success", Op::createWaiterRequest, answered(201, R"({"success": true})"), true},
        {"a completion needs status", Op::completeWaiterRequest, answered(200, R"({"success": true})"), false,
         K::unreadable, 200, "Could not mark the call attended" + saved, true},
        {"the last way counts success too", Op::resolveWaiterRequest, answered(200, R"({"success": true})"), true},
        {"every call: refused with a field", Op::resolveAllWaiterRequests,
         answered(422, R"({"errors": {"id": ["Unknown request"]}})"), false, K::refused, 422, "Unknown request"},

        {"settings saved", Op::updateRestaurantSettings, answered(200, R"({"status": true, "restaurant": {}})"), true},
        {"settings need status, success is not enough", Op::updateRestaurantSettings,
         answered(200, R"({"success": true})"), false, K::unreadable, 200, "Failed to update settings" + saved, true},
        {"settings refused by a field", Op::updateRestaurantSettings,
         answered(422, R"({"message": "Invalid", "errors": {"name": ["Name too long"]}})"), false, K::refused, 422,
         "Name too long"},
        {"settings: a field error that is no list leaves the message", Op::updateRestaurantSettings,
         answered(200, R"({"status": false, "message": "Invalid", "errors": {"name": "Too long"}})"), false,
         K::refused, 200, "Invalid"},
        {"profile refused without words", Op::updateProfile, answered(200, R"({"status": false})"), false,
         K::refused, 200, "Failed to update profile"},
        {"profile: no answer in time keeps the client's words", Op::updateProfile,
         unanswered("timed out", true, true), false, K::timeOut, 0, "No answer from the server" + saved, true},
        {"branch added", Op::createBranch, answered(201, R"({"status": true, "branch": {"id": 3}})"), true},
        {"branch refused: the message, never a field", Op::updateBranch,
         answered(422, R"({"message": "Name taken", "errors": {"name": ["x"]}})"), false, K::refused, 422,
         "Name taken"},
        {"branch delete: success is not enough", Op::deleteBranch, answered(200, R"({"success": true})"), false,
         K::unreadable, 200, "Failed to delete branch" + saved, true},
        {"branch delete: an error page", Op::deleteBranch, answered(502, "<html/>", "Bad Gateway"), false,
         K::httpStatus, 502, "HTTP 502: Bad Gateway" + saved, true},

        {"password refused by a field", Op::changePassword,
         answered(422, R"({"message": "Invalid", "errors": {"current_password": ["Wrong password"]}})"), false,
         K::refused, 422, "Wrong password"},
        {"invoice template needs status", Op::updateInvoiceTemplate, answered(200, R"({"success": true})"), false,
         K::unreadable, 200, "Failed to update invoice template" + saved, true},
        {"WhatsApp: the error before the message", Op::sendWhatsAppMessage,
         answered(200, R"({"success": false, "message": "Failed", "error": "Not linked"})"), false, K::refused, 200,
         "Not linked"},
        {"WhatsApp restarted by success", Op::restartWhatsApp, answered(200, R"({"success": true})"), true},
        {"WhatsApp bill: an error page", Op::sendWhatsAppBill, answered(502, "<html/>", "Bad Gateway"), false,
         K::httpStatus, 502, "HTTP 502: Bad Gateway" + saved, true},
        {"draft removal: its own text whatever the reply says", Op::deleteOrder,
         answered(200, R"({"status": false, "message": "Order is paid"})"), false, K::refused, 200,
         "Failed to delete draft order"},
        {"order status taken", Op::updateOrderStatus, answered(200, R"({"status": true})"), true},

        {"permission taken by success", Op::toggleRolePermission, answered(200, R"({"success": true})"), true},
        {"role refused: the message before the error", Op::createRole,
         answered(422, R"({"message": "Name taken", "error": "duplicate"})"), false, K::refused, 422, "Name taken"},
        {"role delete refused by an error", Op::deleteRole, answered(200, R"({"status": false, "error": "In use"})"),
         false, K::refused, 200, "In use"},
    };
    // The loop knows nothing of single operations, so a new rule is covered by adding rows. Each
    // row is taken by reference and stays unchanged, which lets both passes and the comparisons
    // below decode the same wire again.
    for (const auto &c : cases) {
        // An answer made by hand keeps its text; the client's answer only says
        // what its text was: both read the same.
        for (const bool asSent : {false, true}) {
            // Adds the row and the pass to each failure message; without it a failure would point
            // at this loop and not say which row broke. The std::string is needed because two
            // plain character pointers cannot be added.
            SCOPED_TRACE(c.name + std::string(asSent ? " (as sent)" : ""));
            // Both passes end in the same decodeAnswer() with the same expectations, so a rule
            // that leans on the raw text passes the first time and fails on the one marked "(as
            // sent)".
            const Result<Json> result = asSent ? decodeAnswer(c.operation, answerAsSent(c.wire))
                                               : decodeAnswer(c.operation, answerOf(c.wire));
            // An ASSERT, because the lines below read value() or error(), and each of these needs
            // the matching state. A mismatch ends the whole test, so the rows after the failing
            // one are not run.
            ASSERT_EQ(result.has_value(), c.accepted);
            if (c.accepted) {
                // An accepted result must hold the full reply, not just a part such as the order.
                // Decoding c.wire directly works because the accepted rows are all built with
                // answered(); a row accepted without a reply would need failedReply() here.
                EXPECT_EQ(result.value(), RestaurantApiService::decodeReply(c.wire)); // the map, as the client made it
                continue;
            }
            const ApiError &error = result.error();
            // Compared as numbers so that a mismatch prints readable values. The kind depends on
            // the body as well as the status: a 503 with JSON is refused, while a 500 with an HTML
            // page is httpStatus.
            EXPECT_EQ(int(error.kind), int(c.kind));
            // The status is kept for each kind of failure, so a refusal sent with a 200 reports
            // 200 and not zero.
            EXPECT_EQ(error.httpStatus, c.httpStatus);
            // Checks which text the rule prefers. With both a message and field errors in the
            // reply, updateTax shows the message "Invalid", updateItemCategory shows the field's
            // "Taken", and createMenuItem joins the messages of all fields, one to a line:
            // "Taken", "Too long", "Too low". With no usable words, the operation's fixed text is
            // expected. The conversion to std::string makes a mismatch print as plain text.
            EXPECT_EQ(error.message.toStdString(), c.message.toStdString());
            // This is worked out and not just copied from the wire: answered() does not set the
            // flag, yet a 500 is expected to give true and a 404 false.
            EXPECT_EQ(error.mayHaveArrived, c.mayHaveArrived);
            // On a failure the map must come back as the client made it, so texts composed for the
            // error, such as the added "may have been saved" line, must not leak into it. The
            // expected map comes from answerOf() in both passes, which also shows that letting the
            // text go did not change the map.
            EXPECT_EQ(resultMap(result), answerOf(c.wire).map); // callers of the map read what they always read
        }
    }
}

// Puts three shapes of field error in one reply, a list, a bare string and a null, and expects
// each to end up as a list of messages under its field.
TEST(ApiResult, FieldErrorsKeepTheBackendsOrderAndTheBackendsOwnMessage)
{
    // The fields are deliberately out of alphabetical order. A container that sorts its keys would
    // give email, name, phone and fail the comparison below.
    const auto result = decodeAnswer(
        ApiOperation::createCustomer,
        answerOf(answered(422, R"({"message": "Check the form", "errors": {"phone": ["Taken", "Too short"],
                                   "email": "Not an e-mail", "name": null}})")));
    // The checks that follow read error(), which needs a failed result.
    ASSERT_FALSE(result);
    // A list of pairs and not a map, so the order of the fields is part of the comparison. The
    // bare string becomes a list of one, and the null keeps its field with an empty list instead
    // of dropping it.
    const QList<std::pair<QString, QStringList>> expected = {
        {"phone", {"Taken", "Too short"}}, {"email", {"Not an e-mail"}}, {"name", {}}};
    EXPECT_EQ(result.error().fieldErrors, expected);
    // The reply's own message is kept apart from the text to show, so a caller can still reach
    // "Check the form" although a field error was chosen over it.
    EXPECT_EQ(result.error().backendMessage, QStringLiteral("Check the form"));
    // For this operation only the first message of the first field is shown; "Too short" and the
    // e-mail error remain available in fieldErrors.
    EXPECT_EQ(result.error().message, QStringLiteral("Taken"));
}

// Guards the lookup that the table test relies on: operationRule() must hand back the row made for
// the operation asked for. A row in the wrong place would otherwise judge a reply by another
// operation's rule and show its text.
TEST(ApiResult, EveryOperationHasItsRowInTheTable)
{
    // The list is written by hand, since C++ offers no plain way to walk an enum. A new operation
    // is checked here only once it is added, either to this list or, if it has no fixed text, to
    // the shorter one below.
    for (const auto op : {ApiOperation::submitPosOrder, ApiOperation::payPosOrder, ApiOperation::markOrderPaid,
                          ApiOperation::updateKotStatus, ApiOperation::cancelKot, ApiOperation::cancelKotItem,
                          ApiOperation::createCustomer, ApiOperation::updateCustomer, ApiOperation::deleteCustomer,
                          ApiOperation::createDeliveryExecutive, ApiOperation::updateDeliveryExecutive,
                          ApiOperation::deleteDeliveryExecutive, ApiOperation::createStaff, ApiOperation::updateStaff,
                          ApiOperation::updateStaffRole, ApiOperation::deleteStaff, ApiOperation::createExpense,
                          ApiOperation::updateExpense, ApiOperation::deleteExpense,
                          ApiOperation::createExpenseCategory, ApiOperation::updateExpenseCategory,
                          ApiOperation::deleteExpenseCategory, ApiOperation::createTax, ApiOperation::updateTax,
                          ApiOperation::deleteTax, ApiOperation::createItemCategory, ApiOperation::updateItemCategory,
                          ApiOperation::deleteItemCategory, ApiOperation::createMenu, ApiOperation::createMenuItem,
                          ApiOperation::updateMenuItem, ApiOperation::toggleMenuItemStatus,
                          ApiOperation::deleteMenuItem, ApiOperation::bulkImportMenuItems, ApiOperation::createTable,
                          ApiOperation::updateTable, ApiOperation::deleteTable, ApiOperation::createArea,
                          ApiOperation::updateArea, ApiOperation::deleteArea, ApiOperation::regenerateTableQrCode,
                          ApiOperation::mergeTables, ApiOperation::callWaiter, ApiOperation::createWaiterRequest,
                          ApiOperation::completeWaiterRequest, ApiOperation::resolveWaiterRequest,
                          ApiOperation::resolveAllWaiterRequests, ApiOperation::updateRestaurantSettings,
                          ApiOperation::updateProfile, ApiOperation::changePassword, ApiOperation::createBranch,
                          ApiOperation::updateBranch, ApiOperation::deleteBranch,
                          ApiOperation::updateInvoiceTemplate, ApiOperation::restartWhatsApp,
                          ApiOperation::logoutWhatsApp, ApiOperation::sendWhatsAppMessage,
                          ApiOperation::sendWhatsAppBill, ApiOperation::updateOrderStatus, ApiOperation::deleteOrder,
                          ApiOperation::toggleRolePermission, ApiOperation::createRole, ApiOperation::deleteRole}) {
        const auto &rule = operationRule(op);
        // The row names its own operation, so a mix-up is found even between two rows that accept
        // the same replies. The rule's name is printed to show which row was really returned.
        EXPECT_EQ(rule.operation, op) << rule.name;
        // The fixed text is the last resort when a refusal brings no words: {"status": false} for
        // mergeTables shows "Failed to merge tables". If it were empty, the user would get a
        // failure without text. QString treats null and empty as equal, so either one fails this
        // check.
        EXPECT_NE(QString::fromUtf8(rule.fixedText), QString()) << rule.name;
    }
    // The booking screens name a failure themselves.
    for (const auto op :
         {ApiOperation::createReservation, ApiOperation::updateReservation, ApiOperation::deleteReservation})
        EXPECT_EQ(operationRule(op).operation, op) << operationRule(op).name;
}

// Pins down the Result type by itself, without replies or rules: how it is made, tested, read and
// transformed in both of its states.
TEST(ApiResult, AValueOrAnError)
{
    // A plain value converts to a Result, so a function that returns one can simply return the
    // value.
    Result<int> seven = 7;
    // Reading through the star below is only valid while a value is present, so the test stops
    // here if there is none.
    ASSERT_TRUE(seven);
    EXPECT_EQ(*seven, 7);
    // The function is applied to the value inside and the outcome is wrapped again: 7 becomes a
    // Result holding 14.
    EXPECT_EQ(seven.transform([](int v) { return v * 2; }).value(), 14);
    // An error converts just as a value does. The members not named here keep their defaults.
    Result<int> failed = ApiError{.kind = ApiErrorKind::network, .message = "Connection error: refused"};
    EXPECT_FALSE(failed);
    // The fallback is given only because there is no value.
    EXPECT_EQ(failed.value_or(3), 3);
    // A network failure counts as having had no answer.
    EXPECT_TRUE(failed.error().noAnswer());
    // The function would turn an int into a QString, so the Result changes its type, yet the error
    // must pass through with its message intact. With no value to hand over, the function is not
    // run.
    EXPECT_EQ(failed.transform([](int v) { return QString::number(v); }).error().message,
              QStringLiteral("Connection error: refused"));
}

} // namespace
} // namespace dinevo::test
