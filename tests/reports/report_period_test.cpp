// Period presets, range words, query texts, caption and the currency text.

#include "platform/report_period.h"

#include <gtest/gtest.h>

namespace dinevo {
namespace {

// Checks the calendar arithmetic and the texts of ReportPeriod with no window, store or backend.
// The tests pass the current moment in through at(), so results do not depend on the real clock;
// its default of 15:00 makes it visible where a time of day is kept. A preset name leads to dates
// through presetDates and to a request word through rangeType, while opening and applyPreset act
// on a whole period, whose caption is compared as well.
QDateTime at(int y, int m, int d, int h = 15, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// One preset at one moment; "end" is the last day covered, not the day after it.
struct PresetCase {
    const char *preset;
    QDateTime now;
    QString start; // "yyyy-MM-dd"
    QString end;
};

TEST(ReportPeriod, PresetDatesFollowTheCalendar)
{
    // Weeks run from Monday to Sunday, so Sunday the 16th still belongs to the week of the 10th.
    // "Last 7 Days" goes back seven days and so touches eight dates, 3 to 10 March. "Last Month"
    // has to cross the year in January and find the 28 or 29 days of February from a 31st.
    const PresetCase cases[] = {
        // Monday 2025-03-10
        {"Today", at(2025, 3, 10), "2025-03-10", "2025-03-10"},
        {"Current Week", at(2025, 3, 10), "2025-03-10", "2025-03-10"},
        {"Last Week", at(2025, 3, 10), "2025-03-03", "2025-03-09"},
        // Sunday 2025-03-16
        {"Last Week", at(2025, 3, 16), "2025-03-03", "2025-03-09"},
        {"Current Week", at(2025, 3, 16), "2025-03-10", "2025-03-16"},
        {"Last 7 Days", at(2025, 3, 10), "2025-03-03", "2025-03-10"},
        {"Current Month", at(2025, 3, 31), "2025-03-01", "2025-03-31"},
        {"Last Month", at(2025, 1, 15), "2024-12-01", "2024-12-31"},
        {"Last Month", at(2025, 3, 31), "2025-02-01", "2025-02-28"},
        {"Last Month", at(2024, 3, 31), "2024-02-01", "2024-02-29"},
        {"Current Year", at(2025, 6, 2), "2025-01-01", "2025-06-02"},
        {"Last Year", at(2025, 6, 2), "2024-01-01", "2024-12-31"},
        {"All Time", at(2025, 6, 2), "2020-01-01", "2025-06-02"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.preset) + " at " + c.now.toString(Qt::ISODate).toStdString());
        const auto dates = ReportPeriod::presetDates(QString::fromLatin1(c.preset), c.now);
        // Stops the test before an empty optional is read.
        ASSERT_TRUE(dates);
        EXPECT_EQ(ReportPeriod::queryDate(dates->start), c.start);
        EXPECT_EQ(ReportPeriod::queryDate(dates->end), c.end);
    }
    // "Last 7 Days" and "Current Year" keep the time of day of now
    EXPECT_EQ(ReportPeriod::presetDates("Last 7 Days", at(2025, 3, 10))->start.time(), QTime(15, 0));
    EXPECT_EQ(ReportPeriod::presetDates("Current Year", at(2025, 3, 10))->end.time(), QTime(15, 0));
    EXPECT_FALSE(ReportPeriod::presetDates("Someday", at(2025, 3, 10)));
}

TEST(ReportPeriod, UnknownPresetChangesOnlyTheName)
{
    ReportPeriod period = ReportPeriod::opening("Current Month", at(2025, 3, 10));
    // The answer is false and the name is stored all the same, while the start stays in March
    // although the moment passed in is in April.
    EXPECT_FALSE(period.applyPreset("Fortnight", at(2025, 4, 10)));
    EXPECT_EQ(period.dateRangeType, "Fortnight");
    EXPECT_EQ(ReportPeriod::queryDate(period.startDate), "2025-03-01");
}

TEST(ReportPeriod, RangeWordsInBothStyles)
{
    using S = ReportPeriod::RangeStyle;
    EXPECT_EQ(ReportPeriod::rangeType("Last 7 Days", S::camelCase), "last7Days");
    EXPECT_EQ(ReportPeriod::rangeType("Last 7 Days", S::snakeCase), "last_7_days");
    EXPECT_EQ(ReportPeriod::rangeType("Current Month", S::snakeCase), "current_month");
    EXPECT_EQ(ReportPeriod::rangeType("All Time", S::snakeCase), "all_time");
    // "All Time" has a word in snake case alone; an unknown preset has none.
    EXPECT_FALSE(ReportPeriod::rangeType("All Time", S::camelCase));
    EXPECT_FALSE(ReportPeriod::rangeType("Fortnight", S::snakeCase));
    EXPECT_EQ(ReportPeriod::presets().size(), 8);
    EXPECT_EQ(ReportPeriod::presets(true).last(), "All Time");
}

TEST(ReportPeriod, QueryTextsAndCaption)
{
    EXPECT_EQ(ReportPeriod::queryTime(QTime(9, 5)), "09:05");
    EXPECT_EQ(ReportPeriod::queryTime(QTime(9, 5), true), "09:05:00");
    // Seconds are written as 00 even for the end of the day.
    EXPECT_EQ(ReportPeriod::queryTime(QTime(23, 59), true), "23:59:00");

    ReportPeriod period = ReportPeriod::opening("Today", at(2025, 3, 5));
    EXPECT_EQ(period.caption(), "Sales data for 05 Mar 2025, Time period: 12:00 AM - 11:59 PM");
    period.endDate = QDateTime(QDate(2025, 3, 1), QTime(0, 0)); // picked before the start: kept as picked
    // Two different days switch the wording to "from … to" and "each day", whichever of them comes
    // first.
    EXPECT_EQ(period.caption(), "Sales data from 05 Mar 2025 to 01 Mar 2025, Time period each day: 12:00 AM - 11:59 PM");
}

} // namespace
} // namespace dinevo
