#pragma once
// Parts the areas screen's forms share: the busy label of a form's button.

#include <QString>

class QPushButton;

namespace dinevo::area_dialog_parts {

// A button's label swapped for a small white spinner while busy.
void setBusyLabel(QPushButton *b);

// Gives the button back its label after a refused request.
void clearBusyLabel(QPushButton *b, const QString &label);

} // namespace dinevo::area_dialog_parts
