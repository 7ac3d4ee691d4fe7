#pragma once
// The one-line field of the floor's small forms (a table's code and seats, an
// area's name): 42 px high, the theme's filled look with a 12 px radius.

#include <QString>

class QLineEdit;

namespace dinevo::ui {

QLineEdit *formField(const QString &hint);

} // namespace dinevo::ui
