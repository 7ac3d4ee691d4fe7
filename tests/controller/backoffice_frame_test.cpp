// The back-office frame: a success toast's text, backend ids and dates.

#include "restaurant/controllers/restaurant_controller_backoffice_frame.h"

#include <QDateTime>
#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace dinevo {
namespace {

namespace bo = backoffice;

// Malformed text makes the parse throw, so a typo in a literal fails its test.
Json j(const char *text) { return Json::parse(text); }

TEST(BackOfficeFrame, ASuccessToastIsTheRepliesMessageElseItsOwn)
{
    EXPECT_EQ(bo::messageRule(j(R"({"message": "Saved"})"), QStringLiteral("Fixed")), QStringLiteral("Saved"));
    EXPECT_EQ(bo::messageRule(j(R"({"message": 7})"), QStringLiteral("Fixed")), QStringLiteral("7"));
    // A missing, empty or null message gives way to the fixed text, as does a reply that is an
    // array, not an object.
    for (const char *reply : {R"({"status": true})", R"({"message": ""})", R"({"message": null})", "[1]"})
        EXPECT_EQ(bo::messageRule(j(reply), QStringLiteral("Fixed")), QStringLiteral("Fixed")) << reply;
}

TEST(BackOfficeFrame, BackendIdsAndDates)
{
    EXPECT_TRUE(bo::isBackendId(QStringLiteral("12")));
    // A zero, sign, letter, decimal point or leading space each disqualifies an id.
    for (const char *id : {"0", "-3", "", "m_171", "12a", "1.5", " 7"})
        EXPECT_FALSE(bo::isBackendId(QString::fromLatin1(id))) << id;
    // Late local time exposes a conversion to UTC: at five hours behind, 23:30 would become the
    // 10th.
    const QDateTime evening(QDate(2024, 3, 9), QTime(23, 30), Qt::LocalTime);
    EXPECT_EQ(bo::dateText(evening), QStringLiteral("2024-03-09"));
    EXPECT_EQ(bo::keyText(j(R"({"id": 7, "p": 7.0, "n": null})"), "id"), QStringLiteral("7"));
    // A float keeps its decimal, so 7.0 and 7 give different keys.
    EXPECT_EQ(bo::keyText(j(R"({"p": 7.0})"), "p"), QStringLiteral("7.0"));
    EXPECT_EQ(bo::keyText(j(R"({"n": null})"), "n"), QString());
}

} // namespace
} // namespace dinevo
