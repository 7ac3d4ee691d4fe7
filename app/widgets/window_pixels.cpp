/*
 * Reads widget images back from the raster image behind the window's backing store instead of
 * rendering the widgets again. Each read starts from a lookup that yields a pointer into the
 * store, not a copy. The copying calls first flush the pending repaint, then map widget
 * coordinates to window coordinates and scale them by the pixel ratio to image pixels.
 */
#include "widgets/window_pixels.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <QWindow>

namespace dinevo {

const QImage *windowPixels(const QWidget *widget)
{
    const QWidget *window = widget->window();
    const QWindow *handle = window->windowHandle();
    QBackingStore *store = window->backingStore();
    if (!handle || !handle->isExposed() || !store)
        return nullptr;
    QPaintDevice *device = store->paintDevice();
    // The device type is checked first because the cast is only valid for an image.
    return device && device->devType() == QInternal::Image ? static_cast<QImage *>(device) : nullptr;
}

const QImage *shownWindowPixels(QWidget *widget)
{
    if (!widget->isVisible() || !windowPixels(widget))
        return nullptr;
    // Delivers the queued repaint now, and only that event type. The image is looked up again
    // afterwards, since painting can resize or replace it.
    QCoreApplication::sendPostedEvents(widget->window(), QEvent::UpdateRequest);
    return windowPixels(widget);
}

QImage copyShownPixels(QWidget *widget, const QRect &rect)
{
    QImage copy;
    copyShownPixels(widget, rect, copy);
    return copy;
}

bool copyShownPixels(QWidget *widget, const QRect &rect, QImage &into)
{
    if (rect.isEmpty())
        return false;
    const QImage *pixels = shownWindowPixels(widget);
    if (!pixels)
        return false;
    const qreal ratio = pixels->devicePixelRatio();
    const QRect area = rect.translated(widget->mapTo(widget->window(), QPoint()));
    // Rounds outwards to whole pixels: at ratio 1.25, x 10 and width 10 span 12.5 to 25, so pixels
    // 12 to 24 are taken, 13 wide.
    const QRect source = QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toAlignedRect();
    // Source running past the window's edge must go through copy(), which fills the outside with
    // transparent pixels; drawing in place would leave old pixels there.
    if (into.size() != source.size() || into.format() != pixels->format() || !pixels->rect().contains(source)) {
        into = pixels->copy(source);
    } else {
        // Written in place: a picture this size is new memory otherwise,
        // mapped page by page as it is first written.
        into.setDevicePixelRatio(1);
        QPainter p(&into);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(), *pixels, source);
    }
    into.setDevicePixelRatio(ratio);
    return true;
}

bool paintsIntoWindow(QWidget *widget)
{
    const QImage *pixels = windowPixels(widget);
    if (!pixels)
        return false;
    // Qt redirects a painter on a widget during a paint, so its engine reveals the real target.
    QPainter probe(widget);
    const QPaintDevice *target = probe.paintEngine() ? probe.paintEngine()->paintDevice() : nullptr;
    return target == pixels;
}

void copyWindowPixels(const QImage &from, const QRegion &region, QImage &to, const QPoint &origin)
{
    const qreal ratio = from.devicePixelRatio();
    QPainter p(&to);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Targets are in logical units, sources in image pixels: at ratio 2 with origin (10, 0), a 30
    // × 40 rect at (10, 20) is read from (20, 40) as 60 × 80 and drawn at (0, 20).
    for (const QRect &rect : region)
        p.drawImage(QRectF(rect.translated(-origin)), from,
                    QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect());
}

} // namespace dinevo
