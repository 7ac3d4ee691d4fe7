#pragma once
// Reading text contrast from rendered pixels: the ink is the pixel of an
// area that stands out most from the fill, and its contrast is taken
// against every fill sample (a gradient fill gives several), the weakest
// counting.

#include "widgets/ui/contrast.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

namespace dinevo::test {

inline double inkContrast(const QImage &image, const QRect &area, const QList<QPoint> &fillSamples)
{
    if (fillSamples.isEmpty())
        return 0;
    const QColor reference = image.pixelColor(fillSamples.first());
    QColor ink = reference;
    double best = 1;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const double c = ui::contrastRatio(pixel, reference);
            if (c > best) {
                best = c;
                ink = pixel;
            }
        }
    double weakest = 21;
    for (const QPoint &sample : fillSamples)
        weakest = std::min(weakest, ui::contrastRatio(ink, image.pixelColor(sample)));
    return weakest;
}

} // namespace dinevo::test
