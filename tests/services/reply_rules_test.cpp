// The reply rules the operations' rows are made of: which replies count as
// accepted, and which text a failure shows.

#include "restaurant/services/reply_rules.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace dinevo {
namespace {

// The one-argument parse throws on malformed text, so a typo in a row's JSON fails the test
// instead of reaching a rule as a discarded value.
Json j(const char *text) { return Json::parse(text); }

// Each reply goes through four rules at once, so a row shows where they part. The number 1 and the
// string "true" do not count as true, and a reply that is an array must be answered without
// failing.
TEST(ReplyRules, SuccessTestsTakeOnlyTheBooleanTrue)
{
    struct Row {
        const char *reply;
        // The expected answers, in the order the loop checks them. notFalse looks at status alone:
        // {"success": false} still passes it, while status false fails it even beside success
        // true.
        bool status, success, either, notFalse;
    };
    const Row rows[] = {
        {R"({"status": true})", true, false, true, true},
        {R"({"status": 1})", false, false, false, true},
        {R"({"status": "true"})", false, false, false, true},
        {R"({"status": false, "success": true})", false, true, true, false},
        {R"({"message": "saved"})", false, false, false, true},
        {R"({"success": false})", false, false, false, true},
        {R"([1, 2])", false, false, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.reply);
        const Json reply = j(row.reply);
        EXPECT_EQ(replies::statusRule(reply), row.status);
        EXPECT_EQ(replies::successRule(reply), row.success);
        EXPECT_EQ(replies::eitherRule(reply), row.either);
        EXPECT_EQ(replies::notFalseRule(reply), row.notFalse);
    }
    // Unlike notFalseRule, this rule also takes success false as a refusal, but only where status
    // does not say true: status true with success false passes, and a reply with neither key
    // passes too.
    EXPECT_FALSE(replies::notRefusedRule(j(R"({"status": false, "message": "x"})")));
    EXPECT_FALSE(replies::notRefusedRule(j(R"({"success": false})")));
    EXPECT_TRUE(replies::notRefusedRule(j(R"({"status": true, "success": false})")));
    EXPECT_TRUE(replies::notRefusedRule(j(R"({"message": "Deleted"})")));
}

// Every rule gets the same fallback, "Fixed", so a row expecting that word shows that the rule
// found no text of its own in the reply.
TEST(ReplyRules, FailureTextRules)
{
    using Rule = QString (*)(const Json &, const QString &);
    struct Row {
        const char *name;
        Rule rule;
        const char *reply;
        const char *expected;
    };
    // Similar rules differ on odd errors values. For {"a": 5}, firstErrorRule falls back to the
    // message "Bad" while errorsFirstRule shows "5". For an empty errors object, errorsFirstRule
    // skips the message and gives the fallback. firstKeyRule takes text only from a non-empty
    // list, so a plain string under the key yields "Bad".
    const Row rows[] = {
        {"message", replies::messageRule, R"({"message": "No", "error": "E"})", "No"},
        {"message, none", replies::messageRule, R"({"status": false})", "Fixed"},
        {"message, connection", replies::messageRule,
         R"({"status": false, "message": "Connection error: refused"})", "Connection error: refused"},
        {"message-or-error", replies::messageOrErrorRule, R"({"error": "E"})", "E"},
        {"error-or-message", replies::errorOrMessageRule, R"({"error": "E", "message": "M"})", "E"},
        {"error-or-message, message", replies::errorOrMessageRule, R"({"message": "M"})", "M"},
        {"first-error, list", replies::firstErrorRule,
         R"({"message": "Bad", "errors": {"phone": ["Phone taken", "Too short"]}})", "Phone taken"},
        {"first-error, text", replies::firstErrorRule, R"({"message": "Bad", "errors": {"phone": "Phone taken"}})",
         "Phone taken"},
        {"first-error, empty errors", replies::firstErrorRule, R"({"message": "Bad", "errors": {}})", "Bad"},
        {"first-error, number", replies::firstErrorRule, R"({"message": "Bad", "errors": {"a": 5}})", "Bad"},
        {"errors-first, list", replies::errorsFirstRule, R"({"message": "Bad", "errors": {"email": ["Taken"]}})",
         "Taken"},
        {"errors-first, empty object", replies::errorsFirstRule, R"({"message": "Bad", "errors": {}})", "Fixed"},
        {"errors-first, other value", replies::errorsFirstRule, R"({"message": "Bad", "errors": {"a": 5}})", "5"},
        {"errors-first, no object", replies::errorsFirstRule, R"({"error": "E"})", "E"},
        {"all-errors", replies::allErrorsRule,
         R"({"status": false, "message": "Bad", "errors": {"name": ["Name needed"], "price": "Price needed"}})",
         "Name needed\nPrice needed"},
        {"all-errors, none", replies::allErrorsRule, R"({"status": false, "errors": {}})", "Fixed"},
        {"first-key, list", replies::firstKeyRule, R"({"message": "Bad", "errors": {"a": ["One", "Two"]}})", "One"},
        {"first-key, empty list", replies::firstKeyRule, R"({"message": "Bad", "errors": {"a": []}})", "Bad"},
        {"first-key, text", replies::firstKeyRule, R"({"message": "Bad", "errors": {"a": "One"}})", "Bad"},
        {"first-key, nothing", replies::firstKeyRule, R"({"errors": {}})", "Fixed"},
    };
    for (const Row &row : rows) {
        // Several rows share a rule or a reply, so the name tells which one failed.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.rule(j(row.reply), QStringLiteral("Fixed")), QString::fromUtf8(row.expected));
    }
}

} // namespace
} // namespace dinevo
