/*
 * Works out the clip and the target rectangle for painting a picture that fills a rounded box.
 */
#include "widgets/rounded_picture.h"

#include <QPainter>
#include <QPainterPath>

namespace dinevo {

void clipToRoundedRect(QPainter &painter, const QRectF &rect, qreal radius)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(rect, radius, radius);
    painter.setClipPath(clip);
}

QRectF coverRect(const QSizeF &pictureSize, const QSizeF &box)
{
    // A 200 × 100 picture in a 50 × 50 box becomes 100 × 50 and starts at x -25.
    const QSizeF cover = pictureSize.scaled(box, Qt::KeepAspectRatioByExpanding);
    return QRectF((box.width() - cover.width()) / 2, (box.height() - cover.height()) / 2, cover.width(),
                  cover.height());
}

} // namespace dinevo
