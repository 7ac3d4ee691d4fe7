#pragma once
// The heads, close buttons, rules and scrolling bodies the POS sheets and
// dialogs build alike.

#include "restaurant/views/pos/pos_support.h"
#include "widgets/ui/icons.h"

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

// A small label's room around its text, as a box with that padding gives
// it: the padding, and half an "x" either side. Set after the font.
void setTagPadding(QLabel *label, int horizontal, int vertical);

// The fill of a tinted button under the pointer (or pressed): the kit's
// tint laid over an opaque fill, a deeper tint of a translucent one.
QColor hoverFillOf(const QColor &fill, bool pressed = false);
// A round icon-only button on a `fill` disc, a little darker under the
// pointer and when pressed.
QPushButton *roundIconButton(const QString &name, ui::Glyph icon, const QColor &iconColour, int size, int iconSize,
                             const QColor &fill, QWidget *parent);
// The grey round close button of a sheet or dialog head; it rejects the dialog.
QPushButton *closeButton(QDialog *dialog, const QString &name, int size, int iconSize, QWidget *parent);
// A one-pixel rule in the border colour.
QWidget *divider(QWidget *parent);
// A frameless scroll area on a transparent ground, its widget resized to fit,
// without a sideways bar, with the kit's sign of where its list goes on.
QScrollArea *clearScroll(QWidget *parent);

struct SideSheetHead {
    ui::Glyph icon;
    QColor iconColour;
    QColor tileFill; // the icon tile's fill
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
// A small dialog's foot row: at the right end a flat "Cancel" button that
// rejects the dialog, then the primary action button (kit buttons). Further buttons may
// go in at the row's left end.
DialogFoot dialogFoot(QDialog *dialog, const QString &cancelName, const QString &actionText,
                      const QString &actionName, QWidget *parent);

// A dialog's title row: the icon, the title and the close button.
QHBoxLayout *dialogTitleRow(QDialog *dialog, ui::Glyph icon, const QString &title, const QString &closeName,
                            QWidget *parent);

} // namespace dinevo::pos
