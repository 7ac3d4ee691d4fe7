/*
 * Draws a smooth-edged circle on a transparent pixmap made for the screen's pixel ratio.
 */
#include "widgets/ui/dot_pixmap.h"

#include <QGuiApplication>
#include <QPainter>

namespace dinevo::ui {

QPixmap dotPixmap(const QColor &color, int size)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pm(QSize(size, size) * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // Half a pixel stays free all round for the soft edge: size 10 gives a circle 9 wide.
    p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    return pm;
}

} // namespace dinevo::ui
