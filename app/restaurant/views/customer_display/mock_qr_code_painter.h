#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QSizeF>

class QPainter;

namespace dinevo {

// The payment screen's QR picture: a fixed 19 × 19 module pattern that
// encodes nothing (three finder patterns, 48 data modules, a centre mark).
class MockQrCodePainter {
public:
    explicit MockQrCodePainter(const QColor &dark);
    // Draws the whole picture into size; the module is size.width() / 19.
    void paint(QPainter &canvas, const QSizeF &size) const;
    static void _drawFinderPattern(QPainter &canvas, const QColor &dark, qreal x, qreal y, qreal moduleSize);
    // (column, row) of the data modules, in drawing order.
    static const QList<QPoint> &dataModules();
    QColor color;
};

} // namespace dinevo
