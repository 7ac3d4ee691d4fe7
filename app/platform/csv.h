#pragma once
// CSV pieces shared by every screen that writes its own CSV text:
//
//   line += Csv::quote(customer.name) + ',' + Csv::fixed2(customer.totalSpent);

#include <QString>

namespace dinevo::Csv {

// The text in double quotes, every double quote inside doubled. Commas and
// line breaks stay as they are, inside the quotes. A text that a spreadsheet
// would read as a formula (it starts with "=", "+", "-", "@", a tab or a
// carriage return) gets a leading "'", unless the whole text is a plain
// number such as "-12.50".
QString quote(const QString &text);

// A bare number with exactly two decimals, "." as the decimal point, no digit
// grouping and no currency sign; halves round away from zero. NaN is written
// "NaN", infinities "Infinity" and "-Infinity".
QString fixed2(double value);

} // namespace dinevo::Csv
