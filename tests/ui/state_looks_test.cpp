// The kit's parts whose look follows a state: the screen says the state (a
// colour, a tone, chosen or not) and the part picks its own look from the
// kit's named looks.
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/contrast.h"
#include "widgets/ui/mark.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

QImage render(QWidget &widget, const QColor &page)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(page);
    QPainter painter(&image);
    widget.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// A mark changes its colour with the state and keeps its shape: a dot stays
// round, a tile, a tag, a notice and a pill keep their corners, whatever
// colour came before; a notice and a pill are tinted from the colour.
TEST(KitStateLooks, AMarkTakesTheStatesColourAndKeepsItsShape)
{
    struct Case {
        const char *name;
        ui::MarkShape shape;
        PaintedLook (*named)(const QColor &);
        QSize size;
    } const cases[] = {
        {"dot", ui::MarkShape::dot, &ui::dotLook, QSize(8, 8)},
        {"tile", ui::MarkShape::tile, &ui::tileLook, QSize(34, 34)},
        {"tag", ui::MarkShape::tag, &ui::tagLook, QSize(60, 22)},
        {"notice", ui::MarkShape::notice, static_cast<PaintedLook (*)(const QColor &)>(&ui::noticeLook), QSize(200, 48)},
        {"pill", ui::MarkShape::pill,
         [](const QColor &colour) {
             return PaintedLook{.fill = Theme::color(colour.rgba(), 0.12),
                                .border = Theme::color(colour.rgba(), 0.35),
                                .radius = 10};
         },
         QSize(64, 18)},
    };
    const QColor page = Theme::color(Theme::kSurface);
    const QColor first = Theme::color(Theme::kEmerald500), then = Theme::color(Theme::kRed500);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui::Mark mark(c.shape, first);
        mark.resize(c.size);
        EXPECT_EQ(mark.look(), c.named(first));
        mark.setColour(then);
        EXPECT_EQ(mark.look(), c.named(then));
        EXPECT_EQ(mark.colour(), then);

        const QImage image = render(mark, page);
        const QColor middle = image.pixelColor(c.size.width() / 2, c.size.height() / 2);
        const QColor expected = ui::composite(mark.look().fill, page);
        EXPECT_NEAR(middle.red(), expected.red(), 1);
        EXPECT_NEAR(middle.green(), expected.green(), 1);
        EXPECT_NEAR(middle.blue(), expected.blue(), 1);
        EXPECT_EQ(image.pixelColor(0, 0), page); // the rounded corner
    }
}

} // namespace
} // namespace dinevo::test
