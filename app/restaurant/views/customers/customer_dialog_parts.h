#pragma once
// The pieces the customer book's dialogs share: the outlined box, the round
// close button, the title line and the pair of buttons at the bottom.
//
//   QPushButton *close = nullptr;
//   dialog->topLayout()->addWidget(CustomerDialogParts::titleLine(QStringLiteral("Add Customer"), &close));

#include <QColor>
#include <QString>

class QPushButton;
class QWidget;

namespace dinevo {

class PaintedBox;

namespace CustomerDialogParts {

// A rounded box in a fill and an outline, its content inside the outline.
PaintedBox *outlinedBox(const QString &name, const QColor &fill, const QColor &border);
QPushButton *roundCloseButton();
// Title line of a dialog: the title, the close icon at the right end.
QWidget *titleLine(const QString &title, QPushButton **close);
// Two buttons sharing a line equally.
QWidget *buttonPair(QPushButton *left, QPushButton *right);

} // namespace CustomerDialogParts
} // namespace dinevo
