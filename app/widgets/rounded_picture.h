#pragma once
// Painting a picture inside a widget's rounded corners, cropped to cover it.

#include <QRectF>
#include <QSizeF>

class QPainter;

namespace dinevo {

// Readies painter for a rounded picture: antialiased, smooth scaling and
// clipped to rect with corners of the given radius.
void clipToRoundedRect(QPainter &painter, const QRectF &rect, qreal radius);
// Where a picture of pictureSize goes to cover box: scaled to fill it and
// centred, the overflow cut off.
QRectF coverRect(const QSizeF &pictureSize, const QSizeF &box);

} // namespace dinevo
