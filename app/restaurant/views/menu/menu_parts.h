#pragma once
// Building blocks the menu-management screens and dialogs share: a plain
// text label, the closing button row of a dialog, and emptying a layout that
// is rebuilt.

#include <QColor>
#include <QString>

class QFrame;
class QLabel;
class QLayout;
class QPushButton;
class QWidget;

namespace dinevo {

class OverlayDialog;

namespace MenuParts {

// A label in the given font size, weight and colour, on no background.
QLabel *label(const QString &text, qreal size, int weight, QRgb color, QWidget *parent = nullptr);

// A one-pixel horizontal rule in the border colour.
QFrame *rule(QWidget *parent);

// Takes every item out of a layout: widgets are discarded, nested layouts
// emptied the same way.
void clearLayout(QLayout *layout);

// The right-aligned closing row of a dialog: an outlined dismiss button that
// rejects the dialog, then the action button (variant "primary", "danger").
struct DialogButtons {
    QPushButton *dismiss = nullptr;
    QPushButton *action = nullptr;
};
DialogButtons addDialogButtons(OverlayDialog *dialog, const QString &dismissText, const QString &dismissName,
                               const QString &actionText, const QString &actionName,
                               const char *actionVariant = "primary");

} // namespace MenuParts
} // namespace dinevo
