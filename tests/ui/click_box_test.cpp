// The kit's clickable box: a click is a press and a release inside it; its
// fill, outline and tints stay inside its rounded shape.
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/click_box.h"
#include "widgets/ui/contrast.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

// Drives a box with synthetic events and checks it two ways: by its pressed state and click count,
// and by pixels of its rendered picture. The mouse helper delivers each event directly, so state
// can be read on the next line. Pictures are taken over a known page colour, which lets a test
// tell an untouched corner from a painted one. Leaving out the window background flag keeps Qt
// from filling those corners itself.
QImage render(ui::ClickBox &box, const QColor &page)
{
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(page);
    QPainter painter(&image);
    box.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

void mouse(QWidget &w, QEvent::Type type, const QPoint &at)
{
    // The buttons argument is the state after the event, so a release of the only held button
    // reports none.
    QMouseEvent event(type, QPointF(at), w.mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
}

TEST(KitClickBox, AClickIsAPressAndAReleaseInside)
{
    struct Case {
        const char *name;
        QPoint release;
        int clicks;
    } const cases[] = {
        {"released inside", QPoint(30, 10), 1},
        {"dragged off before the release", QPoint(200, 10), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui::ClickBox box;
        box.resize(120, 40);
        QSignalSpy clicked(&box, &ui::ClickBox::clicked);
        mouse(box, QEvent::MouseButtonPress, QPoint(10, 10));
        EXPECT_TRUE(box.isPressed());
        mouse(box, QEvent::MouseButtonRelease, c.release);
        EXPECT_FALSE(box.isPressed());
        EXPECT_EQ(clicked.count(), c.clicks);
    }
    // A release without a press on the box (a press that began elsewhere).
    ui::ClickBox box;
    box.resize(120, 40);
    QSignalSpy clicked(&box, &ui::ClickBox::clicked);
    mouse(box, QEvent::MouseButtonRelease, QPoint(10, 10));
    EXPECT_EQ(clicked.count(), 0);
}

TEST(KitClickBox, LookAndTintsStayInsideTheRoundedShape)
{
    const QColor page = Theme::color(Theme::kSurface);
    const PaintedLook look{.fill = Theme::color(Theme::kSlate50), .border = Theme::color(Theme::kSeed), .radius = 12};
    for (const bool dashed : {false, true}) {
        SCOPED_TRACE(dashed ? "dashed" : "solid");
        ui::ClickBox box(look);
        box.setDashed(dashed);
        box.resize(120, 40);
        // With radius 12 the corner arc is centred at (12, 12), about 17 away from (0, 0), so that
        // pixel lies outside the shape.
        const QPoint corner(0, 0), inside(60, 20);
        const QImage idle = render(box, page);
        EXPECT_EQ(idle.pixelColor(corner), page);
        EXPECT_EQ(idle.pixelColor(inside), look.fill);
        // The outline along the top edge: solid all along, dashed with gaps.
        int inked = 0;
        // Columns 20 to 99 stay clear of both rounded corners, giving 80 samples: a solid outline
        // inks all 80, a dashed one must leave more than 10 bare.
        for (int x = 20; x < 100; ++x)
            inked += ui::contrastRatio(idle.pixelColor(x, 0), look.fill) > 1.5 ? 1 : 0;
        if (dashed) {
            EXPECT_GT(inked, 10);
            EXPECT_LT(inked, 70);
        } else {
            EXPECT_EQ(inked, 80);
        }

        QEnterEvent enter(QPointF(60, 20), QPointF(60, 20), QPointF(60, 20));
        QCoreApplication::sendEvent(&box, &enter);
        const QImage hovered = render(box, page);
        EXPECT_EQ(hovered.pixelColor(corner), page);
        EXPECT_NE(hovered.pixelColor(inside), look.fill) << "no hover tint";
        // The box is still hovered here, so the press must change the colour beyond the hover
        // tint.
        mouse(box, QEvent::MouseButtonPress, inside);
        const QImage pressed = render(box, page);
        EXPECT_EQ(pressed.pixelColor(corner), page);
        EXPECT_NE(pressed.pixelColor(inside), hovered.pixelColor(inside)) << "pressed looks like hovered";
    }
}

} // namespace
} // namespace dinevo::test
