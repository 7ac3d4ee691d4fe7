#pragma once
// What the outlet configuration screens (settings, taxes, branches, invoice
// templates, WhatsApp, table QR codes) compose from the kit's parts in the
// same way: their state panels and labelled fields, and the number and
// clipboard helpers they share. Their cards, pills, buttons (busy ones too)
// and confirmations are the kit's.

#include "widgets/ui/confirm_overlay.h"
#include "widgets/ui/field_look.h"

#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace dinevo {

namespace outlet {

// A real number in its shortest decimal text; a whole number keeps ".0"
// (5 → "5.0", 2.5 → "2.5", 12.25 → "12.25").
QString shortestDecimalText(double value);

// A card for a screen's empty, loading or no-result state (object name
// given, at least minimumHeight tall): *column centres what the caller adds,
// spacing apart.
QFrame *statePanel(const QString &objectName, int minimumHeight, int spacing, QVBoxLayout **column);

// Puts text on the clipboard.
void copyToClipboard(const QString &text);

// A box with a caption above what the caller adds to *column, 6 px apart.
QWidget *captionedBox(const QString &caption, QWidget *parent, QVBoxLayout **column);

// The look of these screens' fields: white, with a strong outline.
ui::FieldLook fieldLook();

// A caption above a line edit of the given height with an optional hint.
struct LabelledField {
    QWidget *box = nullptr;
    QLineEdit *edit = nullptr;
};
LabelledField labelledField(const QString &caption, const QString &hint, QWidget *parent, int height = 46);

// These screens' alert confirmation (420 wide; its parts named confirmTitle,
// confirmText, confirmCancel and confirmOk), for ui::askToConfirm.
ui::ConfirmSpec alertConfirm(const QString &name, const QString &title, const QString &message,
                             const QString &confirmText);

} // namespace outlet
} // namespace dinevo
