#pragma once
// The heads, close buttons, rules and scrolling bodies the POS sheets and
// dialogs build alike.

#include "restaurant/views/pos/pos_support.h"

#include <QColor>
#include <QList>
#include <QString>

class QDialog;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace dinevo::pos {

// A round icon-only button on a `fill` (style-sheet colour) disc.
QPushButton *roundIconButton(const QString &name, Icon icon, const QColor &iconColour, int size, int iconSize,
                             const QString &fill, QWidget *parent);
// The grey round close button of a sheet or dialog head; it rejects the dialog.
QPushButton *closeButton(QDialog *dialog, const QString &name, int size, int iconSize, QWidget *parent);
// A one-pixel rule in the border colour.
QFrame *divider(QWidget *parent);
// A frameless scroll area on a transparent ground, its widget resized to fit,
// without a sideways bar.
QScrollArea *clearScroll(QWidget *parent);

struct SideSheetHead {
    Icon icon;
    QColor iconColour;
    QString tileFill; // style-sheet colour of the icon tile
    QString title;
    QLabel *subtitle = nullptr;
    QList<QWidget *> buttons; // before the close button
    QString closeName;
};
// Adds a side sheet's head to its card: the icon tile, the title over the
// subtitle, the buttons and the close button, then a rule.
void addSideSheetHead(PosSideSheet *sheet, const SideSheetHead &head);
// Adds the sheet's scrolling list (named listName) under what the card holds
// so far, taking the rest of its height; returns the list's column.
QVBoxLayout *addSideSheetList(PosSideSheet *sheet, QWidget *list, const QString &listName, int topMargin);

struct DialogFoot {
    QHBoxLayout *row;
    QPushButton *cancel;
    QPushButton *action;
};
// A small dialog's foot row: at the right end a text "Cancel" button that
// rejects the dialog, then the primary action button. Further buttons may
// go in at the row's left end.
DialogFoot dialogFoot(QDialog *dialog, const QString &cancelName, const QString &actionText,
                      const QString &actionName, QWidget *parent);

// A dialog's title row: the icon, the title and the close button.
QHBoxLayout *dialogTitleRow(QDialog *dialog, Icon icon, const QString &title, const QString &closeName,
                            QWidget *parent);

} // namespace dinevo::pos
