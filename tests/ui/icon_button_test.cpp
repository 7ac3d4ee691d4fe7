// The kit's icon button: its tints stay inside its rounded shape, it paints
// no platform panel when pressed, and the plain variant shows only its icon.
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/contrast.h"

#include <QEnterEvent>
#include <QPainter>

#include <cstdlib>

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

// The button drawn on a page of the given colour.
QImage render(ui::IconButton &button, const QColor &page)
{
    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(page);
    QPainter painter(&image);
    button.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Equal within rounding of the blend (one or two steps a channel).
bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
}

TEST(KitIconButton, TintsStayInsideTheShapeInEveryState)
{
    struct Case {
        const char *name;
        ui::IconButtonVariant variant;
        QColor page;
    };
    const Case cases[] = {
        {"on a light page", ui::IconButtonVariant::onLight, Theme::color(Theme::kSurface)},
        {"on a dark panel", ui::IconButtonVariant::onDark, Theme::color(Theme::kSidebarPanel)},
        {"inside a field", ui::IconButtonVariant::plain, Theme::color(Theme::kFieldFill)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ui::IconButtonLook look = ui::iconButtonLook(c.variant);
        ui::IconButton button(QSize(32, 32), look);
        button.setIcon(ui::icon(ui::Glyph::chevronLeft, Theme::color(Theme::kBrandDark), 18));
        button.setIconSize(QSize(18, 18));
        EXPECT_EQ(button.size(), QSize(32, 32));

        const QPoint corner(0, 0);        // outside the circle
        const QPoint insideEdge(16, 3);   // inside the circle, clear of the icon
        QImage idle = render(button, c.page);
        EXPECT_EQ(idle.pixelColor(corner), c.page);
        EXPECT_EQ(idle.pixelColor(insideEdge), c.page) << "idle paints nothing but the icon";

        QEnterEvent enter(QPointF(16, 16), QPointF(16, 16), QPointF(16, 16));
        QCoreApplication::sendEvent(&button, &enter);
        QImage hovered = render(button, c.page);
        EXPECT_EQ(hovered.pixelColor(corner), c.page);
        EXPECT_TRUE(near(hovered.pixelColor(insideEdge), ui::composite(look.hoverFill, c.page)));

        button.setDown(true);
        QImage pressed = render(button, c.page);
        EXPECT_EQ(pressed.pixelColor(corner), c.page) << "no square panel outside the circle";
        EXPECT_TRUE(near(pressed.pixelColor(insideEdge), ui::composite(look.pressedFill, c.page)));
        if (c.variant != ui::IconButtonVariant::plain)
            EXPECT_NE(pressed.pixelColor(insideEdge), hovered.pixelColor(insideEdge));
    }
}

TEST(KitIconButton, AnIdleFillStaysUnderTheTints)
{
    // A close button on a grey disc: the disc shows idle, and hover and
    // pressed darken it rather than replace it.
    const QColor page = Theme::color(Theme::kSurface);
    ui::IconButtonLook look = ui::iconButtonLook(ui::IconButtonVariant::onLight);
    look.fill = Theme::color(Theme::kFieldFill);
    ui::IconButton button(QSize(32, 32), look);
    const QPoint corner(0, 0);
    const QPoint insideEdge(16, 3);
    const QImage idle = render(button, page);
    EXPECT_EQ(idle.pixelColor(corner), page);
    EXPECT_TRUE(near(idle.pixelColor(insideEdge), look.fill));

    QEnterEvent enter(QPointF(16, 16), QPointF(16, 16), QPointF(16, 16));
    QCoreApplication::sendEvent(&button, &enter);
    const QImage hovered = render(button, page);
    EXPECT_TRUE(near(hovered.pixelColor(insideEdge), ui::composite(look.hoverFill, look.fill)));
    button.setDown(true);
    const QImage pressed = render(button, page);
    EXPECT_EQ(pressed.pixelColor(corner), page);
    EXPECT_TRUE(near(pressed.pixelColor(insideEdge), ui::composite(look.pressedFill, look.fill)));
}

// A tinted tool shows its pale fill and its outline when idle, deepens
// under the pointer and when pressed, and paints nothing outside its
// rounded square; disabled, it keeps its idle look.
TEST(KitIconButton, TintedToolKeepsItsFillAndOutline)
{
    const QColor page = Theme::color(Theme::kSurface);
    const QColor seed = Theme::color(Theme::kSeed);
    const ui::IconButtonLook look = ui::tintedIconButtonLook(seed, 8);
    ui::IconButton button(QSize(24, 24), look);
    button.setIcon(ui::icon(ui::Glyph::plus, seed, 12));
    button.setIconSize(QSize(12, 12));
    const QPoint corner(0, 0);
    const QPoint inside(4, 12);  // clear of the icon and the outline
    const QPoint outline(0, 12); // the left edge's middle
    const QImage idle = render(button, page);
    EXPECT_EQ(idle.pixelColor(corner), page);
    EXPECT_TRUE(near(idle.pixelColor(inside), ui::composite(look.fill, page)));
    EXPECT_GT(ui::contrastRatio(idle.pixelColor(outline), idle.pixelColor(inside)), 1.1) << "no outline";

    QEnterEvent enter(QPointF(12, 12), QPointF(12, 12), QPointF(12, 12));
    QCoreApplication::sendEvent(&button, &enter);
    const QImage hovered = render(button, page);
    EXPECT_TRUE(near(hovered.pixelColor(inside), ui::composite(look.hoverFill, ui::composite(look.fill, page))));
    button.setDown(true);
    const QImage pressed = render(button, page);
    EXPECT_EQ(pressed.pixelColor(corner), page);
    EXPECT_TRUE(near(pressed.pixelColor(inside), ui::composite(look.pressedFill, ui::composite(look.fill, page))));
    button.setDown(false);
    button.setEnabled(false);
    EXPECT_TRUE(near(render(button, page).pixelColor(inside), ui::composite(look.fill, page)));
}

} // namespace
} // namespace dinevo::test
