// What an accepted addition changes, as plain functions: the order's KOT
// numbers from the reply, the card it lands on, and its local record.
#include "restaurant/controllers/pos_submission.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

using pos_submission::additionKot;

// Sources are tried in turn: the reply's top-level list, then the list inside its order, then the
// held numbers with the new KOT's number joined on. Either of those last two stands alone when the
// other is missing, and with neither the result stays empty.
TEST(PosSubmissionSteps, TheOrdersKotNumbersAfterAnAddition)
{
    struct Case {
        const char *name;
        const char *reply;
        std::optional<QString> held;
        std::optional<QString> numbers;
        // Filled only from the reply's kot object, so it can be empty while numbers is not, as
        // when the reply carries just a list.
        std::optional<QString> kotNumber;
    };
    // In the third row the held "5 / 6" and a numeric 7 give "5 / 6 / 7": the number becomes text
    // and goes last.
    const QList<Case> cases = {
        {"the reply's own list", R"({"all_kot_numbers": "1 / 2", "kot": {"kot_number": "2"}})", "1", "1 / 2", "2"},
        {"the reply order's list", R"({"order": {"all_kot_numbers": "4 / 5"}})", "4", "4 / 5", std::nullopt},
        {"the held numbers and the new KOT's", R"({"kot": {"kot_number": 7}})", "5 / 6", "5 / 6 / 7", "7"},
        {"the new KOT's alone", R"({"kot": {"id": 70, "kot_number": "7"}})", std::nullopt, "7", "7"},
        {"nothing new: the held numbers", R"({"status": true})", "3", "3", std::nullopt},
        {"nothing at all", R"({"status": true, "kot": null})", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        // Names the row in a failure; the EXPECT checks let the remaining rows run.
        SCOPED_TRACE(c.name);
        const auto kot = additionKot(Json::parse(c.reply), c.held);
        EXPECT_EQ(kot.numbers, c.numbers);
        EXPECT_EQ(kot.replyKotNumber, c.kotNumber);
    }
}

// Status follows what was sent: a KOT gives inKitchen, a bill or a due gives served, and a real
// payment gives completed.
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
        // paid is the input and isPaid the outcome; they differ for "due", which is sent as paid
        // yet leaves the order unpaid.
        bool paid, kot;
        bool isPaid;
        OrderStatus status;
        // With no method given, the held order's "cash" is kept; a given one replaces it, "due"
        // included.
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

TEST(PosSubmissionSteps, TheOrderAReplyNames)
{
    // The id arrives as text, "301", and must come out as the integer 301.
    const auto placed = pos_submission::placedOrderOf(Json::parse(R"({"order": {"id": "301", "formatted_order_number": "ORD-301"}})"));
    EXPECT_EQ(placed.id, std::optional<qint64>(301));
    EXPECT_EQ(placed.number, std::optional<QString>("ORD-301"));
    // A plain order_number wins over the formatted one, so 12 is taken and "X" ignored.
    const auto numbered = pos_submission::placedOrderOf(Json::parse(R"({"order": {"id": 7, "order_number": 12, "formatted_order_number": "X"}})"));
    EXPECT_EQ(numbered.number, std::optional<QString>("12"));
    // A null order yields no id, while an order of the wrong shape, here an array, throws.
    EXPECT_FALSE(pos_submission::placedOrderOf(Json::parse(R"({"status": true, "order": null})")).id);
    EXPECT_THROW(pos_submission::placedOrderOf(Json::parse(R"({"order": [1]})")), std::runtime_error);
}

// A card that has an order id is judged by it alone; the number counts only when the id is
// missing.
TEST(PosSubmissionSteps, AFinishedOrderTakesItsCardsByIdOrElseByNumber)
{
    const auto card = [](const QString &id, std::optional<qint64> orderId, const QString &number) {
        RestaurantKOT kot;
        kot.id = id;
        kot.orderId = orderId;
        kot.orderNumber = number;
        return kot;
    };
    // Card c goes although "#301" and "ORD-301" differ as text, so the prefix must not decide the
    // match.
    const QList<RestaurantKOT> board = {
        card("a", 301, "ORD-301"),  // its own id
        card("b", 3010, "ORD-301"), // another order's id, the same number: stays
        card("c", std::nullopt, "#301"),
        card("d", std::nullopt, "ORD-302"),
        card("e", std::nullopt, "ORD-303"), // settled before
    };
    // The predicate removes further cards whatever their order: e goes although its number is
    // ORD-303.
    const auto left = pos_submission::boardWithoutOrder(board, 301, QString("ORD-301"),
                                                        [](const RestaurantKOT &k) { return k.id == "e"; });
    QStringList ids;
    for (const auto &k : left)
        ids << k.id;
    EXPECT_EQ(ids, (QStringList{"b", "d"}));
}

TEST(PosSubmissionSteps, TheRecordTakesTheFirstCopysPlaceAndTheOthersGo)
{
    const auto order = [](const QString &id, const QString &number) {
        RestaurantOrder o;
        o.id = id;
        o.orderNumber = number;
        return o;
    };
    // The total of 99 tells the record from the copies, which share its id and number.
    RestaurantOrder record = order("5", "ORD-5");
    record.total = 99;
    // Three entries become two: the record takes index 1, and the second copy is dropped.
    const auto placed = pos_submission::ordersWithRecord({order("4", "ORD-4"), order("5", "ORD-5"), order("5", "ORD-5")},
                                                         record, order("5", "ORD-5"));
    // ASSERT stops the test here on a wrong size, before the indexing below could run past the
    // end.
    ASSERT_EQ(placed.size(), 2);
    EXPECT_EQ(placed[1].total, 99);
    // With no copy to replace, the record goes to the front, ahead of order 4.
    const auto prepended = pos_submission::ordersWithRecord({order("4", "ORD-4")}, record, order("5", "ORD-5"));
    ASSERT_EQ(prepended.size(), 2);
    EXPECT_EQ(prepended[0].id, QStringLiteral("5"));
}

} // namespace
} // namespace dinevo::test
