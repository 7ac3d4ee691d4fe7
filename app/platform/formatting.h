#pragma once
// Short labels built from counts, codes and instants, each written one way on
// every screen: a table's code, KOT numbers, an order's bare number, a count
// with its noun, a payment method, a phone number, a date and a time.

#include <QString>

class QDate;
class QDateTime;
class QTime;

namespace dinevo {

// A table as every surface names it: a code that is a bare number gets "T"
// in front ("5" gives "T5"); any other code shows as stored ("R1", "T3",
// "A5", "T-05").
QString tableCodeLabel(const QString &tableCode);
// "KOT: " and the KOT numbers, each without its own "KOT" or "#"
// ("KOT #6 / KOT #7" and "6 / 7" both give "KOT: 6 / 7").
QString kotNumbersLabel(const QString &kotNumbers);

// An order shown by its bare number (or, before it has one, its id): "#"
// in front, once ("92" and "#92" both give "#92"); nothing gives "".
QString orderNumberLabel(const QString &number);

// The count and its noun, which agrees with it: "1 Table", "0 Tables",
// "4 Tables".
QString countLabel(qint64 count, const QString &singular, const QString &plural);

// A payment method as people read it, whatever case the backend stores:
// "cash" gives "Cash", "upi" "UPI", "bank_transfer" "Bank Transfer"; any
// other code has its "_" and "-" as blanks and each word capitalised.
QString paymentMethodLabel(const QString &method);

// A booking's status as one word set in one case, whatever case the backend
// stores: "confirmed" and "Confirmed" give "Confirmed", "checked_in" and
// "Seated" "Checked In", "No_Show" "No Show", "canceled" "Cancelled"; any
// other status has its "_" and "-" as blanks and each word capitalised.
QString bookingStatusLabel(const QString &status);

// A phone number after its dialling code, which always carries "+":
// ("91", "9876543210") gives "+91 9876543210". Without a code, or for a
// number written with its own "+", the number alone; no number gives "".
QString phoneLabel(const QString &phoneCode, const QString &phone);

// A day, a time of day and both, in English whatever the machine's locale,
// an instant read in local time: "17 Dec 2026", "12:53 AM" and
// "17 Dec 2026, 12:53 AM". An invalid date or instant gives "".
QString dateLabel(const QDate &date);
QString dateLabel(const QDateTime &at);
QString timeLabel(const QDateTime &at);
QString timeLabel(const QTime &time);
QString dateTimeLabel(const QDateTime &at);
// A day and its time for a card read at a glance, the day as dateLabel
// writes it without the year: "17 Dec, 12:53 AM".
QString dayTimeLabel(const QDateTime &at);
// A running clock's time to the second: "12:53:07 AM".
QString clockLabel(const QDateTime &at);
// A time of day read back from timeLabel's text ("07:30 PM" gives 19:30);
// any other text gives an invalid time.
QTime timeOfLabel(const QString &label);
// The day alone as dayTimeLabel writes it, for a due date in a list: "17 Dec".
QString dayLabel(const QDateTime &at);
// An instant's date and clock time as written, taken as local time, for a
// screen that shows the backend's clock whatever zone it wrote: the labels
// above then show "2025-03-10T09:05:00Z" as "10 Mar, 09:05 AM".
QDateTime asWritten(const QDateTime &at);

// A rate as the bill names it: as many decimals as the rate has (up to
// three, the half of a two-decimal rate), no trailing zeros, and "%":
// 1.25 gives "1.25%", 2.5 "2.5%", 9 "9%", 1.125 "1.125%".
QString percentLabel(double percent);

// The rate that charged `tax` on `base`, with as few decimals as still give
// that tax within a paisa (a tax of 6.88 on 275 was charged at 2.5%, not at
// 2.5018%; 13.76 on 275 at 5%, as two halves of 6.88); the plain quotient
// when no such rate is found, 0 without a base.
double rateOf(double base, double tax);

} // namespace dinevo
