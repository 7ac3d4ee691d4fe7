// The shared list helpers: the 20-row pager and CSV quoting.

#include "platform/csv.h"
#include "widgets/ui/list_pager.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

// Checks the page arithmetic, the pager bar and the CSV helpers without a backend or shared state.
// ListPage::of turns a row total and a requested page into a clamped page with its slice, and the
// bar takes such a page, shows it and asks for others by signal. The CSV cases cover quoting and
// number formatting separately.
TEST(ListPage, ClampsThePageAndSlicesTwentyRows)
{
    // The start is zero-based and the end is exclusive, while the text counts from one: page 3 of
    // 45 rows is the slice 40 to 45, shown as 41-45.
    const struct {
        int total, requested;
        int pageCount, page, start, end;
        const char *showing;
    } cases[] = {
        {0, 1, 1, 1, 0, 0, "Showing 0-0 of 0 rows"},
        {20, 1, 1, 1, 0, 20, "Showing 1-20 of 20 rows"},
        {21, 2, 2, 2, 20, 21, "Showing 21-21 of 21 rows"},
        {45, 3, 3, 3, 40, 45, "Showing 41-45 of 45 rows"},
        {45, 9, 3, 3, 40, 45, "Showing 41-45 of 45 rows"}, // beyond the last page: the last page
        {45, -4, 3, 1, 0, 20, "Showing 1-20 of 45 rows"},
        {std::numeric_limits<int>::max(), 1, ListPage::kMaxPages, 1, 0, 20, nullptr},
    };
    for (const auto &c : cases) {
        const ListPage p = ListPage::of(c.total, c.requested);
        EXPECT_EQ(p.pageCount, c.pageCount) << c.total << "/" << c.requested;
        EXPECT_EQ(p.page, c.page) << c.total << "/" << c.requested;
        EXPECT_EQ(p.start, c.start) << c.total << "/" << c.requested;
        EXPECT_EQ(p.end, c.end) << c.total << "/" << c.requested;
        // The largest total carries no text; that row is there for the kMaxPages cap on the page
        // count.
        if (c.showing)
            EXPECT_EQ(p.showingText("rows"), c.showing);
    }
    EXPECT_EQ(ListPage::of(45, 2).pageText(), "Page 2 of 3");
}

TEST(ListPagerBar, AsksForTheNeighbouringPagesOnly)
{
    ListPagerBar bar(QStringLiteral("payments"));
    QSignalSpy asked(&bar, &ListPagerBar::pageRequested);
    bar.setPage(ListPage::of(45, 2));
    bar.previousButton()->click();
    // The bar only asks and does not move by itself. It still stands on page 2 after the first
    // click, so this one asks for 3, not 2.
    bar.nextButton()->click();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0][0].toInt(), 1);
    EXPECT_EQ(asked[1][0].toInt(), 3);
    bar.setPage(ListPage::of(45, 3));
    EXPECT_FALSE(bar.nextButton()->isEnabled());
    bar.resize(260, 80); // too narrow for both groups: two lines
    bar.show();
    EXPECT_TRUE(bar.isWrapped());
}

TEST(Csv, QuotesDoublingInnerQuotesAndWritesTwoDecimals)
{
    EXPECT_EQ(Csv::quote(""), "\"\"");
    EXPECT_EQ(Csv::quote("a \"b\", c\nd"), "\"a \"\"b\"\", c\nd\"");
    // Texts a spreadsheet would run as formulas are made plain text; numbers stay numbers.
    const std::pair<const char *, const char *> cells[] = {
        {"=1+1", "\"'=1+1\""}, {"+x", "\"'+x\""}, {"-x", "\"'-x\""}, {"@x", "\"'@x\""},
        {"\tx", "\"'\tx\""}, {"\rx", "\"'\rx\""},
        {"=HYPERLINK(\"http://x\",\"Click\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"Click\"\")\""},
        {"-12.50", "\"-12.50\""}, {"+5", "\"+5\""}, {"a=b", "\"a=b\""}, {"-", "\"'-\""}};
    // A leading sign alone does not decide: "-12.50" parses as a number and stays as it is, while
    // "-" and "-x" get the apostrophe.
    for (const auto &[text, quoted] : cells)
        EXPECT_EQ(Csv::quote(text), quoted) << text;
    // As a double, 2.675 lies slightly below its decimal value, so plain two-digit formatting
    // would give 2.67 where 2.68 is expected. A value that rounds to zero also loses its minus
    // sign.
    const std::pair<double, const char *> numbers[] = {
        {0, "0.00"}, {1234.5, "1234.50"}, {1234567.891, "1234567.89"}, {0.125, "0.13"}, {2.675, "2.68"},
        {-0.001, "0.00"}, {-12.5, "-12.50"}, {std::nan(""), "NaN"}, {INFINITY, "Infinity"}};
    for (const auto &[value, text] : numbers)
        EXPECT_EQ(Csv::fixed2(value), text) << value;
}

} // namespace
} // namespace dinevo::test
