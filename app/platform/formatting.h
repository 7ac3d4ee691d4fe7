#pragma once
// Shared money texts with Indian digit grouping ("12,34,567"). Amounts round
// halves away from zero. The plain two-decimal form without grouping is
// rupeeAmountText (restaurant/models/restaurant_models.h).
//
//   indianGroupedRupees(1234567.5)        -> "₹12,34,568"
//   indianGroupedRupeesTwoDecimals(1234567.8) -> "₹12,34,567.80"
//   indianGroupedRupeesUpToTwoDecimals(123456.789) -> "₹1,23,456.79"

#include <QString>

namespace dinevo {

// Digits of a whole number grouped the Indian way: the last three, then pairs
// ("1,23,45,678"); a minus sign stays in front.
QString indianGroupedDigits(qint64 value);

// "₹" + the amount rounded to whole rupees, grouped ("#,##,###").
QString indianGroupedRupees(double amount);
// "₹" + the amount with exactly two decimals, grouped ("#,##,###.00").
QString indianGroupedRupeesTwoDecimals(double amount);
// "₹" + the amount with at most two decimals (none for whole amounts, no
// trailing zero), grouped ("#,##,###.##").
QString indianGroupedRupeesUpToTwoDecimals(double amount);

// Labels built from codes, never doubling a prefix the code already has.
// "T" in front of a table code unless it begins with "T" in any case
// ("5" gives "T5", "T3" and "t-2" stay).
QString tableCodeLabel(const QString &tableCode);
// "KOT: " and the KOT numbers, each without its own "KOT" or "#"
// ("KOT #6 / KOT #7" and "6 / 7" both give "KOT: 6 / 7").
QString kotNumbersLabel(const QString &kotNumbers);

} // namespace dinevo
