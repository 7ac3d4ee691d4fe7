// A painted background looks the same at every size: a large panel (drawn
// from its corners and stretched edges) matches the same look on a smaller
// box (drawn whole), pixel for pixel, corners, edges and middle alike.
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/painted_parts.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

QImage drawn(const PaintedLook &look, const QSize &size, bool hovered)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Theme::color(Theme::kPageBackground));
    QPainter painter(&image);
    // As a widget's painter may come: smoothing on, which must not blur the edges.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    look.paintBackground(painter, QRectF(QPointF(0, 0), QSizeF(size)), hovered);
    painter.end();
    return image;
}

// The pixel of the small box that stands for (x, y) of the large one: the
// same distance from the nearer end, or the small box's middle.
int counterpart(int at, int large, int small)
{
    if (at < small / 2)
        return at;
    if (at >= large - small / 2)
        return at - (large - small);
    return small / 2;
}

TEST(PaintedLook, ALargeBackgroundLooksAsTheSameLookDrawnWhole)
{
    struct Case {
        const char *name;
        PaintedLook look;
        bool hovered;
    } const cases[] = {
        {"outlined card", {.fill = Theme::color(Theme::kSurface), .border = Theme::color(Theme::kBorder), .radius = 20}, false},
        {"thick translucent outline, hovered",
         {.fill = Theme::color(Theme::kSeed, 0.06),
          .border = Theme::color(Theme::kSeed, 0.3),
          .borderWidth = 2.2,
          .radius = 18,
          .hoverFill = Theme::color(Theme::kSeed, 0.1)},
         true},
        {"square corners", {.fill = Theme::color(Theme::kSlate50), .border = Theme::color(Theme::kBorder), .borderWidth = 1.5}, false},
        {"fill only", {.fill = Theme::color(Theme::kSurface), .radius = 24}, false},
    };
    // Below and above the size from which a background is no longer kept whole.
    const QSize small(240, 240), large(520, 300);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage whole = drawn(c.look, small, c.hovered);
        const QImage stretched = drawn(c.look, large, c.hovered);
        int worst = 0;
        QPoint worstAt;
        for (int y = 0; y < large.height(); ++y)
            for (int x = 0; x < large.width(); ++x) {
                const QRgb a = stretched.pixel(x, y);
                const QRgb b = whole.pixel(counterpart(x, large.width(), small.width()),
                                           counterpart(y, large.height(), small.height()));
                const int off = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                          std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                if (off > worst) {
                    worst = off;
                    worstAt = QPoint(x, y);
                }
            }
        // A channel may round one or two steps apart where translucent fills lie over each other.
        EXPECT_LE(worst, 2) << "at " << worstAt.x() << "," << worstAt.y();
    }
}

} // namespace
} // namespace dinevo::test
