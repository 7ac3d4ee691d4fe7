#pragma once
// Small building blocks of the dining-floor screens (tables, areas,
// reservations, waiter requests), built from the kit's painted parts:
// pills, cards, texts, clickable frames and the overlay dialogs they open.
// The wrapping row and the first-show load are the kit's (widgets/ui).

#include "platform/theme.h"
#include "widgets/painted_parts.h"
#include "widgets/ui/flow_layout.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/screen_load.h"

#include <QFrame>
#include <QLayout>
#include <QList>
#include <QString>
#include <QColor>
#include <QPixmap>

#include <functional>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;
class QVBoxLayout;

namespace dinevo {

class OverlayDialog;
class PaintedLabel;
struct PaintedLook;

namespace floor_ui {

// A button text shown as written ("&" is no shortcut marker).
QString plainText(const QString &label);

// A small rounded label: text colour, fill and (optional) border.
QLabel *pill(const QString &text, const QColor &fg, const QColor &bg, const QColor &border = QColor(),
             int pixelSize = 11, int weight = 700, QWidget *parent = nullptr);
// The same pill painted, for cards that are filled again and again: set its
// text and its look (pillLook) when filling.
PaintedLabel *paintedPill(int pixelSize = 11, int weight = 700, QWidget *parent = nullptr);
PaintedLook pillLook(const QColor &fg, const QColor &bg, const QColor &border = QColor());
// A white card with a light border and rounded corners.
QFrame *card(QWidget *parent = nullptr, int radius = 16, QRgb fill = Theme::kSurface, QRgb border = Theme::kBorder);
// The icon widget on a tile painted in the look; the tile takes the icon's
// fixed size.
QFrame *iconTile(QWidget *icon, const PaintedLook &look);
// A one-pixel rule.
QFrame *rule(QWidget *parent = nullptr);
// A label in Manrope.
QLabel *text(const QString &text, int pixelSize, int weight = 400, const QColor &color = Theme::color(Theme::kTextPrimary),
             QWidget *parent = nullptr);
// A form field's caption.
QLabel *fieldLabel(const QString &text);
// A form's error line (named `name`), hidden until there is an error to show.
QLabel *errorLabel(const QString &name);
using ui::presentNow;
// A grid of `columns` equal-width columns filling host (no margins); host
// carries the count in its "columns" property.
QGridLayout *columnGrid(QWidget *host, int columns, int spacing);

using ui::loadOnFirstShow;

// A small filled dot of the colour, for menu and list entries.
QPixmap dotPixmap(const QColor &color, int size = 10);

// A frame that reports a left click.
class ClickableFrame : public QFrame {
    Q_OBJECT
public:
    explicit ClickableFrame(QWidget *parent = nullptr);
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool _pressed = false;
};

// The kit's wrapping row, under the name its older users know.
class FlowLayout : public ui::FlowLayout {
public:
    using ui::FlowLayout::FlowLayout;
};

struct DialogOptions {
    int width = 440;
    bool barrierDismissible = true;
    bool bottomSheet = false;
    int margins = 24;
};
// An overlay dialog over the context's window with a fixed card width; its
// object name is `name`. Open it with open(); it deletes itself when done.
OverlayDialog *makeDialog(QWidget *context, const QString &name, DialogOptions options);
// Title row: a bold title (and optional subtitle) with a close button
// (object name "closeButton") that rejects the dialog.
QWidget *dialogTitleRow(OverlayDialog *dialog, const QString &title, const QString &subtitle = QString());
// Opens the dialog without waiting and deletes it once it is finished.
void openDialog(OverlayDialog *dialog);
// The foot of a dialog: at the right end an outlined keep button and the
// action button, added to layout. Returns the keep button.
QPushButton *addDialogFoot(QBoxLayout *layout, QPushButton *action, const QString &keepText = QStringLiteral("Cancel"),
                           const QString &keepName = QStringLiteral("cancelButton"));
// The round close button ("closeButton") of a sheet's head; it closes the sheet.
QPushButton *sheetCloseButton(OverlayDialog *sheet);

struct ConfirmSpec {
    QString name;
    DialogOptions options;
    QString title;
    QString message; // wraps; the label is named "deleteMessage"
    QString keepText = QStringLiteral("Cancel");
    QString keepName = QStringLiteral("cancelButton");
    QString confirmText = QStringLiteral("Delete");
    QString confirmName = QStringLiteral("confirmDeleteButton");
    ui::ButtonVariant confirmVariant = ui::ButtonVariant::danger;
};
struct Confirmation {
    OverlayDialog *dialog;
    QPushButton *keep;    // outlined
    QPushButton *confirm; // of confirmVariant
};
// A confirmation dialog: the title, the message and, at the right end, the
// keep and confirm buttons. What the buttons do is the caller's.
Confirmation confirmDialog(QWidget *context, const ConfirmSpec &spec);

// ---- Parts of pooled cards ---------------------------------------------------
// Parts for cards that a VirtualCardGrid fills again and again.

// The margins that a style sheet's padding (border included) gives a label's
// text; set after the label's font.
void setStyleSheetPadding(QLabel *label, int horizontal, int vertical);
// pill(): padding 2 × 8 inside a 1 px border (of the fill's colour when none is given).
PaintedLabel *paintedPill(const QColor &fg, const QColor &bg, const QColor &border = QColor(), int pixelSize = 11,
                          int weight = 700, QWidget *parent = nullptr);
void setPillColours(PaintedLabel *pill, const QColor &fg, const QColor &bg, const QColor &border = QColor());
// text(): the colour through the palette.
QLabel *paintedText(qreal pixelSize, int weight = 400, const QColor &color = Theme::color(Theme::kTextPrimary),
                    QWidget *parent = nullptr);
// A painted button as wide as a style-sheet button with the same padding
// and border: the text, the icon and 4 px between them.
class CardButton : public PaintedButton {
    Q_OBJECT
public:
    CardButton(const PaintedLook &look, int horizontalPadding, int verticalPadding, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    int _horizontal;
    int _vertical;
};
// A button drawn with explicit colours: fill, text and 1 px border, radius 10, padding 0 × 10.
CardButton *paintedButton(const QString &text, const QColor &fg, const QColor &bg, const QColor &border,
                          const QString &objectName = QString(), int height = 32, bool bold = true);

} // namespace floor_ui
} // namespace dinevo
