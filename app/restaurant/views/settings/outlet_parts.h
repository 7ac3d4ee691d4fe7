#pragma once
// What the outlet configuration screens (settings, taxes, branches, invoice
// templates, WhatsApp, table QR codes) compose from the kit's parts in the
// same way: their cards and state panels, pills, labelled fields, buttons
// that show the kit's busy ring while their request runs, the confirmation
// card, and the number and clipboard helpers they share.

#include "widgets/ui/button.h"
#include "widgets/ui/field_look.h"

#include <QColor>
#include <QPushButton>
#include <QString>
#include <qcoro/qcorotask.h>

class QBoxLayout;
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

// A white rounded card with a light border (object name given).
QFrame *card(QWidget *parent, const QString &objectName, int radius = 16);

// A card for a screen's empty, loading or no-result state (object name
// given, at least minimumHeight tall): *column centres what the caller adds,
// spacing apart.
QFrame *statePanel(const QString &objectName, int minimumHeight, int spacing, QVBoxLayout **column);

// A small pill: text in fg on bg (theme tokens).
QLabel *badge(const QString &text, QRgb fg, QRgb bg, QWidget *parent = nullptr, const QString &objectName = {});

// Colours are QRgb values with their alpha: a Qt::GlobalColor would pass as
// a small number, a transparent colour.
QLabel *badge(const QString &, Qt::GlobalColor, QRgb, QWidget * = nullptr, const QString & = {}) = delete;
QLabel *badge(const QString &, QRgb, Qt::GlobalColor, QWidget * = nullptr, const QString & = {}) = delete;

// A kit button of the variant in these screens' 13 px text; "&" shows as
// written.
ui::Button *button(const QString &text, ui::ButtonVariant variant, QWidget *parent = nullptr,
                   const QString &objectName = {});

// Puts text on the clipboard.
void copyToClipboard(const QString &text);

// A button that, while busy, shows the kit's turning ring in place of its
// icon, reads its busy text and is disabled.
class BusyButton : public ui::Button {
    Q_OBJECT
public:
    BusyButton(const QString &text, const QString &busyText, const QIcon &icon, ui::ButtonVariant variant,
               QWidget *parent = nullptr);
    void setBusy(bool busy);

private:
    QString _text;
    QString _busyText;
    QIcon _icon;
};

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

// A confirmation card over a dimming barrier (object name given): title
// (red when danger), text, "Cancel" and the confirm button. True only for
// the confirm button; a tap outside or Escape gives false.
struct ConfirmTexts {
    QString objectName;
    QString title;
    QString text;
    QString confirm;
    bool danger = true;
    bool warningMark = false;
};
QCoro::Task<bool> confirm(QWidget *context, ConfirmTexts texts);

} // namespace outlet
} // namespace dinevo
