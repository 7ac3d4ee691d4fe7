#pragma once
// Fields and plain containers that a screen styles from the theme without a
// style string of its own.
//
//   ui::styleLineEdit(search);                        // the filled, rounded field
//   ui::styleLineEdit(note, ui::whiteFieldLook());     // on a white card
//   ui::setTextLook(total, ui::TextRole::amount, Theme::color(Theme::kEmerald600));
//   ui::setTransparent(scroll);                        // the page shows through
//   auto *hint = ui::sizedLabel(text, ui::TextRole::label, QFont::Medium, Theme::kTextSecondary);
//
// For a box with a fill, an outline and rounded corners use PaintedBox (or
// ui::Card for a card); for a text in a named role, ui::label / ui::applyRole.

#include "widgets/ui/field_look.h"
#include "widgets/ui/looks.h"

#include <QMargins>
#include <QRgb>
#include <QString>

class QAbstractScrollArea;
class QLabel;
class QLineEdit;
class QWidget;

namespace dinevo {
class ElidedLabel;
}

namespace dinevo::ui {

// A one-line field in the look: filled, rounded, the hint in grey and the
// focus outline; the property "error" = true paints the outline red. height
// 0 keeps the field's own height.
void styleLineEdit(QLineEdit *edit, const FieldLook &look = fieldLook(), int height = 0);
// A multi-line text field (QTextEdit, QPlainTextEdit) in the same look.
void styleTextEdit(QAbstractScrollArea *edit, const FieldLook &look = fieldLook());

// A label's (or button's) font and text colour in one call: a text role's
// size in its own weight or another the screen names.
void setTextLook(QWidget *widget, TextRole role, const QColor &colour);
void setTextLook(QWidget *widget, TextRole role, int weight, const QColor &colour);
// The same in a pixel size, for the kit's own parts that take a size.
void setTextLook(QWidget *widget, qreal pixelSize, int weight, const QColor &colour);
// A label in a text role's size, coloured by a theme token, on no
// background: in the role's weight, or in another the screen names.
QLabel *sizedLabel(const QString &text, TextRole role, QRgb colour, QWidget *parent = nullptr);
QLabel *sizedLabel(const QString &text, TextRole role, int weight, QRgb colour, QWidget *parent = nullptr);
// The same in a pixel size of the screen's own, for the few sizes no role
// draws.
QLabel *sizedLabel(const QString &text, qreal pixelSize, int weight, QRgb colour, QWidget *parent = nullptr);
// The same as one line that ends in "…" when cut (text() keeps the whole
// text); it takes no width of its own, so a row can narrow it.
ElidedLabel *sizedLine(const QString &text, TextRole role, QRgb colour, QWidget *parent = nullptr);
ElidedLabel *sizedLine(const QString &text, TextRole role, int weight, QRgb colour, QWidget *parent = nullptr);
ElidedLabel *sizedLine(const QString &text, qreal pixelSize, int weight, QRgb colour, QWidget *parent = nullptr);
// The same one line that keeps its width and grows with its row, named for
// look-ups (the name of a list's cells).
ElidedLabel *elided(const QString &text, TextRole role, QRgb colour, const QString &objectName = {});
ElidedLabel *elided(const QString &text, TextRole role, int weight, QRgb colour, const QString &objectName = {});
// An empty plain-text label (never read as rich text) in a text role and a
// colour, for a row that sets its text again and again.
QLabel *plainLabel(TextRole role, QRgb colour, QWidget *parent = nullptr);
QLabel *plainLabel(TextRole role, int weight, QRgb colour, QWidget *parent = nullptr);
// Gives a painted label the room a framed label's box gave it: the box, and
// the indent Qt adds around a framed label's text (half an "x" before it, a
// whole "x" in its width). Call after setFont().
void setBoxMargins(QLabel *label, const QMargins &box);

// A scroll area with no background or frame of its own, nor on its viewport
// and content: what lies under it shows through.
void setTransparent(QAbstractScrollArea *area);

} // namespace dinevo::ui
