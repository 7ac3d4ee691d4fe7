#pragma once
// Parts the areas screen's forms share: the busy label of a form's button.

#include <QList>
#include <QString>

class QPushButton;
class QWidget;

namespace dinevo {
class OverlayDialog;
}

namespace dinevo::area_dialog_parts {

// A button's label swapped for a small white spinner while busy.
void setBusyLabel(QPushButton *b);

// Gives the button back its label after a refused request.
void clearBusyLabel(QPushButton *b, const QString &label);

// A form while its save is out: it cannot be dismissed, its controls (the
// save button among them) and its close button (when it has one) are off,
// and the save button spins.
void holdWhileSaving(OverlayDialog *dialog, const QList<QWidget *> &controls, QPushButton *close, QPushButton *save);

// The same form given back after a refusal, what was typed kept; `label`
// is the save button's own.
void releaseAfterRefusal(OverlayDialog *dialog, const QList<QWidget *> &controls, QPushButton *close, QPushButton *save,
                         const QString &label);

} // namespace dinevo::area_dialog_parts
