// What an accepted addition changes, as plain functions: the order's KOT
// numbers from the reply, the card it lands on, and its local record.
#include "restaurant/controllers/pos_submission.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

using pos_submission::additionKot;

TEST(PosSubmissionSteps, TheOrdersKotNumbersAfterAnAddition)
{
    struct Case {
        const char *name;
        const char *reply;
        std::optional<QString> held;
        std::optional<QString> numbers;
        std::optional<QString> kotNumber;
    };
    const QList<Case> cases = {
        {"the reply's own list", R"({"all_kot_numbers": "1 / 2", "kot": {"kot_number": "2"}})", "1", "1 / 2", "2"},
        {"the reply order's list", R"({"order": {"all_kot_numbers": "4 / 5"}})", "4", "4 / 5", std::nullopt},
        {"the held numbers and the new KOT's", R"({"kot": {"kot_number": 7}})", "5 / 6", "5 / 6 / 7", "7"},
        {"the new KOT's alone", R"({"kot": {"id": 70, "kot_number": "7"}})", std::nullopt, "7", "7"},
        {"nothing new: the held numbers", R"({"status": true})", "3", "3", std::nullopt},
        {"nothing at all", R"({"status": true, "kot": null})", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto kot = additionKot(Json::parse(c.reply), c.held);
        EXPECT_EQ(kot.numbers, c.numbers);
        EXPECT_EQ(kot.replyKotNumber, c.kotNumber);
    }
}

TEST(PosSubmissionSteps, AnAdditionPaidOnDueStaysUnpaidAndAKotPutsItInTheKitchen)
{
    RestaurantOrder held;
    held.id = "5";
    held.orderNumber = "ORD-5";
    held.numberOfPax = 2;
    held.paymentMethod = "cash";
    struct Case {
        const char *name;
        std::optional<QString> method;
        bool paid, kot;
        bool isPaid;
        OrderStatus status;
        QString recordedMethod;
    };
    const QList<Case> cases = {
        {"KOT", std::nullopt, false, true, false, OrderStatus::inKitchen, "cash"},
        {"bill", std::nullopt, false, false, false, OrderStatus::served, "cash"},
        {"paid by card", "card", true, false, true, OrderStatus::completed, "card"},
        {"put on due", "due", true, false, false, OrderStatus::served, "due"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto order = pos_submission::orderAfterAddition(
            {.order = held, .paymentMethod = c.method, .paid = c.paid, .kot = c.kot, .pax = 0});
        EXPECT_EQ(order.isPaid, c.isPaid);
        EXPECT_EQ(order.status, c.status);
        EXPECT_EQ(order.paymentMethod, c.recordedMethod);
        EXPECT_EQ(order.numberOfPax, 2); // no pax chosen: the order's
    }
}

} // namespace
} // namespace dinevo::test
