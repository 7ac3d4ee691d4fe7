#pragma once
// A button that is only an icon: a fixed square (or circle) that paints its
// hover and pressed tints inside its own rounded shape and the icon centred,
// with no platform panel under it. For a header's back or menu control, an
// eye inside a password field, a logo that selects a page.
//
//   auto *back = new ui::IconButton(QSize(32, 32), ui::iconButtonLook(ui::IconButtonVariant::onLight));
//   back->setIcon(ui::icon(ui::Glyph::chevronLeft, ui::iconColour(), 18));
//   back->setIconSize(QSize(18, 18));
//   auto *plus = new ui::IconButton(QSize(24, 24), ui::tintedIconButtonLook(Theme::color(Theme::kSeed), 8));
//   auto *refresh = ui::roundIconButton(QStringLiteral("refresh"), ui::Glyph::refresh, seed, 34, 18, paleSeed);
//   auto *view = ui::ringedIconButton(QStringLiteral("viewButton"), ui::Glyph::eye, seed, 28, 15);
//   head->addWidget(ui::closeButton(dialog, QStringLiteral("sheetClose"), {.size = 34, .iconSize = 18}));

#include "widgets/ui/icons.h"

#include <QColor>
#include <QPushButton>

class QDialog;

namespace dinevo::ui {

class PointerState;

// onLight: a dark tint on a light page; onDark: a light tint on a dark
// panel; plain: no tint at all (an icon inside a field).
enum class IconButtonVariant { onLight, onDark, plain };

struct IconButtonLook {
    QColor hoverFill;   // transparent: none
    QColor pressedFill; // transparent: none
    qreal radius = -1;  // -1: a circle (half the shorter side)
    QColor fill = Qt::transparent; // idle, under the tints (a close button on a grey disc)
    // A tinted tool (a cart's plus and minus) has a 1 px outline too.
    QColor border = Qt::transparent;
};
// A tinted square tool in colour: a pale fill of it, a soft outline of it,
// the fill deepening under the pointer and when pressed.
IconButtonLook tintedIconButtonLook(const QColor &colour, qreal radius);
// A round tool in colour with a soft ring: a pale fill of it, a ring of it,
// a deeper tint of it over the fill under the pointer and deeper still when
// pressed (a list row's view button).
IconButtonLook ringedIconButtonLook(const QColor &colour);
IconButtonLook iconButtonLook(IconButtonVariant variant);

class IconButton : public QPushButton {
    Q_OBJECT
public:
    explicit IconButton(const QSize &size, const IconButtonLook &look = iconButtonLook(IconButtonVariant::onLight),
                        QWidget *parent = nullptr);
    void setLook(const IconButtonLook &look);
    const IconButtonLook &look() const { return _look; }
    // The fill painted now (transparent when idle).
    QColor currentFill() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    IconButtonLook _look;
    PointerState *_pointer;
};

// A round icon-only button (named name) on a fill disc, the kit's tints
// over it under the pointer and when pressed.
IconButton *roundIconButton(const QString &name, Glyph glyph, const QColor &iconColour, int size, int iconSize,
                            const QColor &fill, QWidget *parent = nullptr);

// A round icon-only button (named name) in ringedIconButtonLook of colour,
// its glyph drawn in the same colour.
IconButton *ringedIconButton(const QString &name, Glyph glyph, const QColor &colour, int size, int iconSize,
                             QWidget *parent = nullptr);

// A destructive icon-only tool (named name): the bin in the error red on a
// pale square of it, as a cart line's plus and minus are tinted; the label
// is its tooltip and accessible name ("Delete Draft").
IconButton *deleteIconButton(const QString &name, const QString &label, int size, int iconSize,
                             QWidget *parent = nullptr);

// The close button of a sheet's or dialog's head: the cross on the field
// grey, round unless given a corner radius; it rejects the dialog.
struct CloseButtonLook {
    int size = 32;
    int iconSize = 16;
    qreal radius = -1;  // -1: a circle
    QColor iconColour;  // invalid: the secondary text colour
};
IconButton *closeButton(QDialog *dialog, const QString &name, const CloseButtonLook &look,
                        QWidget *parent = nullptr);

} // namespace dinevo::ui
