#pragma once
// Colour arithmetic for readable text: the contrast ratio of two colours as
// the web's accessibility guidelines define it (1 to 21; body text wants at
// least 4.5), and a translucent colour laid over an opaque one.

#include <QColor>

namespace dinevo::ui {

// Relative luminance of an opaque colour (0 black … 1 white).
double luminance(const QColor &colour);
// (lighter + 0.05) / (darker + 0.05) of two opaque colours.
double contrastRatio(const QColor &a, const QColor &b);
// over, with its alpha, painted on the opaque under.
QColor composite(const QColor &over, const QColor &under);
// The fill of a tinted control under the pointer (or pressed): the kit's
// hover (pressed) tint laid over an opaque fill, a deeper tint of a
// translucent one (twice its alpha, three times pressed).
QColor hoverFillOver(const QColor &fill, bool pressed = false);

} // namespace dinevo::ui
