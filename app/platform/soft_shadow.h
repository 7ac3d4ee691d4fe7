#pragma once
// A soft drop shadow under a rounded card that is cheap to repaint. Qt's
// drop-shadow effect renders its widget off screen and blurs it again
// whenever anything inside it repaints or the widget moves (every scroll
// step); this shadow is blurred once per look and size and stands behind the
// card as a sibling that follows it.
//
//   castSoftShadow(card, {.radius = int(cardLook.radius), .blur = 16, .dy = 4, .colour = shadowColour});

#include <QColor>

class QPainter;
class QRect;
class QWidget;

namespace dinevo {

struct SoftShadowLook {
    int radius = 0;       // the card's corner radius (at most half its smaller side)
    int blur = 16;        // as Qt's drop-shadow blur radius
    int dx = 0;           // rightward offset
    int dy = 4;           // downward offset
    QColor colour;        // the shadow's colour at full strength
    qreal shapeAlpha = 1; // how opaque the card is at its edge (a translucent card casts less)
};

// How far the shadow reaches beyond its card on every side.
int softShadowMargin(const SoftShadowLook &look);
// Paints the shadow of a card standing at card (in painter's coordinates).
void paintSoftShadow(QPainter &painter, const QRect &card, const SoftShadowLook &look);

// Puts the shadow behind widget, in its parent; it follows the widget's
// geometry, visibility, parent and stacking, and goes with it. A widget
// casts one shadow: casting again changes its look.
void castSoftShadow(QWidget *widget, const SoftShadowLook &look);
// Takes the widget's shadow away (nothing when it casts none).
void dropSoftShadow(QWidget *widget);
// The widget behind widget that paints its shadow, or null.
QWidget *softShadowOf(const QWidget *widget);

} // namespace dinevo
