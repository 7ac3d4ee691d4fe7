// The labels every screen builds from counts and codes, each one way.

#include "platform/formatting.h"
#include "restaurant/models/restaurant_models.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace dinevo {
namespace {

// Runs the helpers that turn codes, counts, times and contact data into screen text, and compares
// each result with the exact string expected. Most tests loop over a table of input and expected
// label and stream the input into the failure message, so a broken row names itself. The helpers
// are called directly, with no widget, backend or shared state, so the tests can run in any order.
// Empty or invalid input is expected to give an empty label, not a prefix or a placeholder.
TEST(SharedLabels, TableCodesGetTOnlyWhenTheyAreBareNumbers)
{
    // Only blanks around a code are dropped. The digits stay as typed, so " 07 " gives "T07" and
    // not "T7".
    const QList<QPair<QString, QString>> cases{
        {"5", "T5"},   {" 07 ", "T07"},     {"R1", "R1"},           {"T3", "T3"},   {"t5", "t5"},
        {"A5", "A5"},  {"T-05", "T-05"},    {"Table 5", "Table 5"}, {"PR-1", "PR-1"}, {"", ""},
    };
    for (const auto &[code, label] : cases)
        EXPECT_EQ(tableCodeLabel(code), label) << code.toStdString();
}

TEST(SharedLabels, BareOrderNumbersGetOneHash)
{
    // Blanks and leading hashes go before one hash is put back, so "##7" and "# 7" both end as
    // "#7". A lone "#" leaves nothing to label and gives an empty string.
    const QList<QPair<QString, QString>> cases{
        {"92", "#92"}, {"#92", "#92"}, {" 92 ", "#92"}, {"##7", "#7"}, {"# 7", "#7"}, {"", ""}, {"#", ""},
        {"ORD-0105", "#ORD-0105"}, {"#ORD-0105", "#ORD-0105"},
    };
    for (const auto &[number, label] : cases)
        EXPECT_EQ(orderNumberLabel(number), label) << number.toStdString();
}

TEST(SharedLabels, CountsAgreeWithTheirNoun)
{
    // The singular belongs to exactly 1. Zero and -1 take the plural, so the sign is not dropped
    // before the choice.
    const QList<QPair<qint64, QString>> cases{{0, "0 Tables"}, {1, "1 Table"}, {2, "2 Tables"}, {-1, "-1 Tables"}};
    for (const auto &[n, label] : cases)
        EXPECT_EQ(countLabel(n, "Table", "Tables"), label) << n;
}

// Read in the tests' time zone, Asia/Kolkata (UTC+05:30): an instant shows
// its local day and time, whatever zone it was written in.
TEST(SharedLabels, DatesTimesAndBothAreWrittenOneWay)
{
    // 19:23 UTC plus 5:30 is 00:53 on the 17th, so this row proves that the date moves with the
    // time and that hour 0 is written as 12 AM.
    const QDateTime pastMidnight = QDateTime::fromString(QStringLiteral("2026-12-16T19:23:00Z"), Qt::ISODate);
    // Built without a zone, so Qt takes it as local time and nothing is shifted. Noon must read 12
    // PM.
    const QDateTime noon(QDate(2026, 1, 5), QTime(12, 0));
    const QDateTime evening = QDateTime::fromString(QStringLiteral("2026-03-15T21:05:00+05:30"), Qt::ISODate);
    const struct {
        QDateTime at;
        QString date, time, both, day, dayTime, clock;
    } cases[] = {
        {pastMidnight, "17 Dec 2026", "12:53 AM", "17 Dec 2026, 12:53 AM", "17 Dec", "17 Dec, 12:53 AM", "12:53:00 AM"},
        {noon, "05 Jan 2026", "12:00 PM", "05 Jan 2026, 12:00 PM", "05 Jan", "05 Jan, 12:00 PM", "12:00:00 PM"},
        {evening, "15 Mar 2026", "09:05 PM", "15 Mar 2026, 09:05 PM", "15 Mar", "15 Mar, 09:05 PM", "09:05:00 PM"},
        {QDateTime(QDate(2026, 7, 1), QTime(23, 59, 7)), "01 Jul 2026", "11:59 PM", "01 Jul 2026, 11:59 PM", "01 Jul",
         "01 Jul, 11:59 PM", "11:59:07 PM"},
        {QDateTime(), "", "", "", "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.at.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(dateLabel(c.at), c.date);
        EXPECT_EQ(timeLabel(c.at), c.time);
        EXPECT_EQ(dateTimeLabel(c.at), c.both);
        EXPECT_EQ(dayLabel(c.at), c.day);
        EXPECT_EQ(dayTimeLabel(c.at), c.dayTime);
        EXPECT_EQ(clockLabel(c.at), c.clock);
        // A time's label reads back as the time to the minute.
        if (c.at.isValid())
            EXPECT_EQ(timeOfLabel(c.time), QTime(c.at.toLocalTime().time().hour(), c.at.toLocalTime().time().minute()));
    }
    EXPECT_EQ(dateLabel(QDate(2026, 12, 17)), "17 Dec 2026");
    EXPECT_EQ(dateLabel(QDate()), "");
    // Blanks around the text are accepted, but a time without AM or PM gives an invalid QTime, so
    // callers have to check isValid().
    EXPECT_EQ(timeOfLabel(" 07:30 PM "), QTime(19, 30));
    EXPECT_FALSE(timeOfLabel("19:30").isValid());
    EXPECT_FALSE(timeOfLabel("").isValid());
    EXPECT_EQ(timeLabel(QTime(9, 5)), "09:05 AM");
    EXPECT_EQ(timeLabel(QTime(23, 59)), "11:59 PM");
    EXPECT_EQ(timeLabel(QTime()), "");
    // A screen that shows the backend's own clock keeps a UTC time as sent.
    const QDateTime sentInUtc = QDateTime::fromString(QStringLiteral("2025-03-10T09:05:00Z"), Qt::ISODate);
    // 09:05 UTC plus 5:30 is 14:35 local, shown as 02:35 PM. Passing the same value through
    // asWritten() first keeps 09:05.
    EXPECT_EQ(dayTimeLabel(sentInUtc), "10 Mar, 02:35 PM");
    EXPECT_EQ(dayTimeLabel(asWritten(sentInUtc)), "10 Mar, 09:05 AM");
    EXPECT_FALSE(asWritten(QDateTime()).isValid());
}

TEST(SharedLabels, OrderTypesPaymentMethodsAndPhones)
{
    EXPECT_EQ(orderTypeLabel(OrderType::dineIn), "Dine In");
    EXPECT_EQ(orderTypeLabel(OrderType::takeaway), "Takeaway");
    EXPECT_EQ(orderTypeLabel(OrderType::delivery), "Delivery");

    // Underscore and hyphen both become a space and each word gets a capital, so "bank_transfer"
    // reads "Bank Transfer". "upi" is the exception and is written all in capitals.
    const QList<QPair<QString, QString>> methods{
        {"cash", "Cash"},       {"UPI", "UPI"},          {"upi", "UPI"},
        {"bank_transfer", "Bank Transfer"}, {"credit_card", "Credit Card"}, {"digital-wallet", "Digital Wallet"},
        {"Cheque", "Cheque"},   {" card ", "Card"},      {"", ""},
    };
    for (const auto &[method, label] : methods)
        EXPECT_EQ(paymentMethodLabel(method), label) << method.toStdString();

    // The code gets one plus whether or not it came with one. A number that already starts with a
    // plus keeps its own prefix, so "+91" with " +4477 " gives "+4477". Without a number the code
    // alone is not shown.
    const struct {
        QString code, phone, label;
    } phones[] = {
        {"91", "9876543210", "+91 9876543210"}, {"+91", " 98765 ", "+91 98765"}, {"+91", " +4477 ", "+4477"},
        {"", "98765", "98765"},                 {"+91", "", ""},                {"", "  ", ""},
    };
    for (const auto &p : phones)
        EXPECT_EQ(phoneLabel(p.code, p.phone), p.label) << p.code.toStdString() << "|" << p.phone.toStdString();
}

} // namespace
} // namespace dinevo
