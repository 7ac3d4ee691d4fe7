// The back-office frame: success tests and failure-text rules.

#include "restaurant/controllers/restaurant_controller_backoffice_frame.h"

#include <QDateTime>
#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace dinevo {
namespace {

namespace bo = backoffice;

Json j(const char *text) { return Json::parse(text); }

TEST(BackOfficeFrame, SuccessTestsTakeOnlyTheBooleanTrue)
{
    struct Row {
        const char *reply;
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
        EXPECT_EQ(bo::statusRule(reply), row.status);
        EXPECT_EQ(bo::successRule(reply), row.success);
        EXPECT_EQ(bo::eitherRule(reply), row.either);
        EXPECT_EQ(bo::notFalseRule(reply), row.notFalse);
    }
    EXPECT_TRUE(bo::refused(j(R"({"status": false, "message": "x"})")));
    EXPECT_TRUE(bo::refused(j(R"({"success": false})")));
    EXPECT_FALSE(bo::refused(j(R"({"status": true, "success": false})")));
    EXPECT_FALSE(bo::refused(j(R"({"message": "Deleted"})")));
}

TEST(BackOfficeFrame, FailureTextRules)
{
    using Rule = QString (*)(const Json &, const QString &);
    struct Row {
        const char *name;
        Rule rule;
        const char *reply;
        const char *expected;
    };
    const Row rows[] = {
        {"message", bo::messageRule, R"({"message": "No", "error": "E"})", "No"},
        {"message, none", bo::messageRule, R"({"status": false})", "Fixed"},
        {"message, connection", bo::messageRule,
         R"({"status": false, "message": "Connection error: refused"})", "Connection error: refused"},
        {"message-or-error", bo::messageOrErrorRule, R"({"error": "E"})", "E"},
        {"error-or-message", bo::errorOrMessageRule, R"({"error": "E", "message": "M"})", "E"},
        {"error-or-message, message", bo::errorOrMessageRule, R"({"message": "M"})", "M"},
        {"first-error, list", bo::firstErrorRule,
         R"({"message": "Bad", "errors": {"phone": ["Phone taken", "Too short"]}})", "Phone taken"},
        {"first-error, text", bo::firstErrorRule, R"({"message": "Bad", "errors": {"phone": "Phone taken"}})",
         "Phone taken"},
        {"first-error, empty errors", bo::firstErrorRule, R"({"message": "Bad", "errors": {}})", "Bad"},
        {"first-error, number", bo::firstErrorRule, R"({"message": "Bad", "errors": {"a": 5}})", "Bad"},
        {"errors-first, list", bo::errorsFirstRule, R"({"message": "Bad", "errors": {"email": ["Taken"]}})",
         "Taken"},
        {"errors-first, empty object", bo::errorsFirstRule, R"({"message": "Bad", "errors": {}})", "Fixed"},
        {"errors-first, other value", bo::errorsFirstRule, R"({"message": "Bad", "errors": {"a": 5}})", "5"},
        {"errors-first, no object", bo::errorsFirstRule, R"({"error": "E"})", "E"},
        {"all-errors", bo::allErrorsRule,
         R"({"status": false, "message": "Bad", "errors": {"name": ["Name needed"], "price": "Price needed"}})",
         "Name needed\nPrice needed"},
        {"all-errors, none", bo::allErrorsRule, R"({"status": false, "errors": {}})", "Fixed"},
        {"first-key, list", bo::firstKeyRule, R"({"message": "Bad", "errors": {"a": ["One", "Two"]}})", "One"},
        {"first-key, empty list", bo::firstKeyRule, R"({"message": "Bad", "errors": {"a": []}})", "Bad"},
        {"first-key, text", bo::firstKeyRule, R"({"message": "Bad", "errors": {"a": "One"}})", "Bad"},
        {"first-key, nothing", bo::firstKeyRule, R"({"errors": {}})", "Fixed"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.rule(j(row.reply), QStringLiteral("Fixed")), QString::fromUtf8(row.expected));
    }
}

TEST(BackOfficeFrame, BackendIdsAndDates)
{
    EXPECT_TRUE(bo::isBackendId(QStringLiteral("12")));
    for (const char *id : {"0", "-3", "", "m_171", "12a", "1.5", " 7"})
        EXPECT_FALSE(bo::isBackendId(QString::fromLatin1(id))) << id;
    const QDateTime evening(QDate(2024, 3, 9), QTime(23, 30), Qt::LocalTime);
    EXPECT_EQ(bo::dateText(evening), QStringLiteral("2024-03-09"));
    EXPECT_EQ(bo::keyText(j(R"({"id": 7, "p": 7.0, "n": null})"), "id"), QStringLiteral("7"));
    EXPECT_EQ(bo::keyText(j(R"({"p": 7.0})"), "p"), QStringLiteral("7.0"));
    EXPECT_EQ(bo::keyText(j(R"({"n": null})"), "n"), QString());
}

} // namespace
} // namespace dinevo
