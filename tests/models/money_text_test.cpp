// The money texts every screen, slip and CSV file takes from one module.

#include "platform/csv.h"
#include "platform/money.h"

#include <gtest/gtest.h>

#include <limits>

namespace dinevo {
namespace {

TEST(MoneyText, EveryFormOfTheSameSums)
{
    struct Case {
        double value;
        const char *amount, *chart, *printed, *plain;
    };
    const Case cases[] = {
        {0, "₹0.00", "₹0", "0.00", "0.00"},
        {0.5, "₹0.50", "₹1", "0.50", "0.50"},
        {1750, "₹1,750.00", "₹1.8k", "1,750.00", "1750.00"},
        {2120, "₹2,120.00", "₹2.1k", "2,120.00", "2120.00"},
        {121010.5, "₹1,21,010.50", "₹121k", "1,21,010.50", "121010.50"},
        {1234567.5, "₹12,34,567.50", "₹1235k", "12,34,567.50", "1234567.50"},
        {-16, "-₹16.00", "-₹16", "-16.00", "-16.00"},
        // halves of a paisa round away from zero; a sum that rounds to nothing has no sign
        {999.5, "₹999.50", "₹1k", "999.50", "999.50"},
        {0.125, "₹0.13", "₹0", "0.13", "0.13"},
        {-0.001, "₹0.00", "₹0", "0.00", "0.00"},
        {-2.5, "-₹2.50", "-₹3", "-2.50", "-2.50"},
        {9999.6, "₹9,999.60", "₹10k", "9,999.60", "9999.60"},
        {123456789, "₹12,34,56,789.00", "₹123457k", "12,34,56,789.00", "123456789.00"},
        {std::numeric_limits<double>::quiet_NaN(), "₹0.00", "₹0", "0.00", "0.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Money::amount(c.value), QString::fromUtf8(c.amount));
        EXPECT_EQ(Money::chartLabel(c.value), QString::fromUtf8(c.chart));
        EXPECT_EQ(Money::printed(c.value), QString::fromUtf8(c.printed));
        EXPECT_EQ(Money::plain(c.value), QString::fromUtf8(c.plain));
    }
    EXPECT_EQ(Money::groupedDigits(-1234567), QStringLiteral("-12,34,567"));

    // A slip's narrow column drops the grouping rather than wrap the amount.
    EXPECT_EQ(Money::printed(99999.99, 9), QStringLiteral("99,999.99"));
    EXPECT_EQ(Money::printed(123456.78, 9), QStringLiteral("123456.78"));
    EXPECT_EQ(Money::printed(-1750, 9), QStringLiteral("-1,750.00"));
}

// A CSV amount stays a number a spreadsheet or an importer reads back.
TEST(MoneyText, CsvCellsArePlainNumbers)
{
    for (const double value : {0.0, 1750.0, 121010.5, -16.0})
        EXPECT_EQ(Csv::fixed2(value), Money::plain(value)) << value;
    EXPECT_EQ(Csv::fixed2(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NaN"));
}

} // namespace
} // namespace dinevo
