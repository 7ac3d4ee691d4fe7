/*
 * Weighs colours by their linear light to compare them, and mixes the fills for hovered and
 * pressed controls. The mixing works on the stored channel values, not on linear light.
 */
#include "widgets/ui/contrast.h"
#include "widgets/ui/looks.h"

#include <algorithm>

#include <cmath>

namespace dinevo::ui {

namespace {
// Undoes the sRGB curve for one channel from 0 to 1: 0.5 gives about 0.214.
double channel(double v)
{
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
} // namespace

double luminance(const QColor &colour)
{
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Sorting by luminance makes the argument order irrelevant; black and white give 1.05 / 0.05 =
    // 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor composite(const QColor &over, const QColor &under)
{
    const double a = over.alphaF();
    return QColor::fromRgbF(float(over.redF() * a + under.redF() * (1 - a)),
                            float(over.greenF() * a + under.greenF() * (1 - a)),
                            float(over.blueF() * a + under.blueF() * (1 - a)));
}

QColor hoverFillOver(const QColor &fill, bool pressed)
{
    if (fill.alpha() == 255)
        return composite(pressed ? pressedTint() : hoverTint(), fill);
    QColor deeper = fill;
    // Capped at opaque: alpha 0.4 pressed would be 1.2 and becomes 1.
    deeper.setAlphaF(std::min(1.0f, fill.alphaF() * (pressed ? 3.0f : 2.0f)));
    return deeper;
}

} // namespace dinevo::ui
