#pragma once
// What a dish shows until it has a picture of its own, on every screen that
// shows dishes (the POS tiles, the customise sheet, Menu Items): a knife and
// fork (a glass for a drink) in the muted ink on the field's fill.
//
//   ui::paintDishPlaceholder(painter, pictureRect, 8, item.foodType == FoodType::drink);

#include <QtGlobal>

class QPainter;
class QRectF;

namespace dinevo::ui {

// Fills rect, rounded by radius, and draws the glyph at its centre: 0.4 of
// the shorter side, at most 32 px.
void paintDishPlaceholder(QPainter &painter, const QRectF &rect, qreal radius, bool drink = false);

} // namespace dinevo::ui
