#pragma once
// The terminal's one way of writing money. Every screen, receipt preview,
// printed slip and CSV file takes its amount text from here, so one sum reads
// the same wherever it appears. Amounts round halves away from zero; a minus
// sign goes in front of the symbol, and an amount that rounds to nothing has
// no sign.
//
//   Money::amount(121010.5)    -> "₹1,21,010.50"  (every amount a person reads)
//   Money::chartLabel(121010.5) -> "₹121k"         (a chart's bar label only)
//   Money::printed(121010.5)   -> "1,21,010.50"   (thermal slips: no "₹" on the printer)
//   Money::plain(121010.5)     -> "121010.50"     (CSV cells, links)
//
// The compact chart label is for a frame with no room for the full amount; a
// screen never shows one sum in the compact form and in the full form at
// once (a chart's bar shows the full amount in its tooltip only).

#include <QString>

namespace dinevo::Money {

// "₹" and the amount with exactly two decimals, digits grouped the Indian way
// (the last three, then pairs): "₹12,34,567.50", "-₹16.00", "₹0.00".
QString amount(double value);

// A chart's compact label: whole rupees below 1,000, else thousands with a
// "k" (one decimal below 10,000, none from there): "₹420", "₹1.8k", "₹121k".
QString chartLabel(double value);

// The amount as a thermal slip prints it: grouped with two decimals and no
// symbol, as the printer's character set has no rupee sign: "12,34,567.50".
// Given the room of a slip's column (in characters), an amount whose grouped
// text would not fit there is printed without the grouping, so that it stays
// on one line: printed(123456.78, 9) gives "123456.78".
QString printed(double value, int room = -1);

// A bare number a program can read back: two decimals, "." as the decimal
// point, no grouping and no symbol: "1234567.50", "-16.00".
QString plain(double value);

// Digits of a whole number grouped the Indian way ("1,23,45,678"); a minus
// sign stays in front.
QString groupedDigits(qint64 value);

} // namespace dinevo::Money
