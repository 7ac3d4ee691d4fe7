#pragma once
// Small building blocks of the outlet configuration screens (settings,
// taxes, branches, invoice templates, WhatsApp, table QR codes): cards,
// badges, labelled fields, buttons that show a spinner while their request
// runs, and the number and clipboard helpers they share.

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

class SpinnerRing;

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

// A label in Manrope of the given size, weight and colour.
QLabel *label(const QString &text, qreal size, int weight, QRgb color, QWidget *parent = nullptr);

// A small rounded badge: text in fg on bg.
QLabel *badge(const QString &text, QRgb fg, QRgb bg, QWidget *parent = nullptr, const QString &objectName = {});

// Colours are QRgb values with their alpha: a Qt::GlobalColor would pass as
// a small number, a transparent colour.
QLabel *label(const QString &, qreal, int, Qt::GlobalColor, QWidget * = nullptr) = delete;
QLabel *badge(const QString &, Qt::GlobalColor, QRgb, QWidget * = nullptr, const QString & = {}) = delete;
QLabel *badge(const QString &, QRgb, Qt::GlobalColor, QWidget * = nullptr, const QString & = {}) = delete;

// A button of one of the theme's variants.
QPushButton *button(const QString &text, const char *variant, QWidget *parent = nullptr,
                    const QString &objectName = {});

// Puts text on the clipboard.
void copyToClipboard(const QString &text);

// A button that, while busy, shows a small spinner in place of its icon,
// reads its busy text and is disabled.
class BusyButton : public QPushButton {
    Q_OBJECT
public:
    BusyButton(const QString &text, const QString &busyText, const QIcon &icon, const char *variant,
               QWidget *parent = nullptr);
    void setBusy(bool busy);
    bool isBusy() const { return _busy; }
    SpinnerRing *spinner() const { return _spinner; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString _text;
    QString _busyText;
    QIcon _icon;
    bool _busy = false;
    SpinnerRing *_spinner = nullptr;
};

// A box with a caption above what the caller adds to *column, 6 px apart.
QWidget *captionedBox(const QString &caption, QWidget *parent, QVBoxLayout **column);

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
