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
    return device && device->devType() == QInternal::Image ? static_cast<QImage *>(device) : nullptr;
}

QImage copyShownPixels(QWidget *widget, const QRect &rect)
{
    if (!widget->isVisible() || rect.isEmpty() || !windowPixels(widget))
        return {};
    QCoreApplication::sendPostedEvents(widget->window(), QEvent::UpdateRequest);
    const QImage *pixels = windowPixels(widget);
    if (!pixels)
        return {};
    const qreal ratio = pixels->devicePixelRatio();
    const QRect area = rect.translated(widget->mapTo(widget->window(), QPoint()));
    QImage copy = pixels->copy(QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toAlignedRect());
    copy.setDevicePixelRatio(ratio);
    return copy;
}

bool paintsIntoWindow(QWidget *widget)
{
    const QImage *pixels = windowPixels(widget);
    if (!pixels)
        return false;
    QPainter probe(widget);
    const QPaintDevice *target = probe.paintEngine() ? probe.paintEngine()->paintDevice() : nullptr;
    return target == pixels;
}

void copyWindowPixels(const QImage &from, const QRegion &region, QImage &to)
{
    const qreal ratio = from.devicePixelRatio();
    QPainter p(&to);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &rect : region)
        p.drawImage(QRectF(rect), from,
                    QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect());
}

} // namespace dinevo
