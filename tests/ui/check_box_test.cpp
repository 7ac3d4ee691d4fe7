// The kit's check box: its square is drawn from the look in both states
// (the accent and a tick when checked, nothing outside the rounded corners),
// and a click on its text or the space key toggles it once.
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/check_box.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

QImage render(ui::CheckBox &box, const QColor &page)
{
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(page);
    QPainter painter(&image);
    box.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

int distance(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// How many pixels of the square are nearer to colour than to other.
int pixelsNearer(const QImage &image, const QRect &square, const QColor &colour, const QColor &other)
{
    int n = 0;
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (distance(c, colour) < distance(c, other))
                ++n;
        }
    return n;
}

TEST(KitCheckBox, SquareShowsTheStateInsideItsRoundedCorners)
{
    const QColor page = Theme::color(Theme::kSlate100);
    const QColor accent = Theme::color(Theme::kEmerald500);
    struct Case {
        const char *name;
        bool checked;
        QColor inside; // next to the left edge, clear of the tick
        bool tick;
    };
    const Case cases[] = {
        {"unchecked", false, Theme::color(Theme::kSurface), false},
        {"checked", true, accent, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui::CheckBox box;
        box.setLook(ui::checkBoxLook(accent));
        box.setChecked(c.checked);
        box.resize(box.sizeHint());
        ASSERT_EQ(box.size(), QSize(20, 20));
        const QImage image = render(box, page);
        const QRect square = box.boxRect();
        EXPECT_EQ(image.pixelColor(square.topLeft()), page) << "the corner outside the rounding stays the page";
        EXPECT_EQ(image.pixelColor(square.left() + 3, square.top() + 10), c.inside);
        const QRect inner = square.adjusted(3, 3, -3, -3);
        if (c.tick)
            EXPECT_GT(pixelsNearer(image, inner, box.look().tick, accent), 10) << "a white tick on the accent";
        else
            EXPECT_EQ(pixelsNearer(image, inner, accent, box.look().fill), 0) << "no accent while unchecked";
    }
}

TEST(KitCheckBox, TextAndSpaceToggleItOnce)
{
    ui::CheckBox box(QStringLiteral("Cooked"));
    box.resize(box.sizeHint());
    ASSERT_GT(box.width(), box.look().box + box.look().gap) << "the text follows the square";
    box.show();
    QSignalSpy toggled(&box, &QCheckBox::toggled);

    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 4, box.height() / 2)); // on the text
    EXPECT_TRUE(box.isChecked());
    QTest::mouseClick(&box, Qt::LeftButton, {}, box.boxRect().center()); // on the square
    EXPECT_FALSE(box.isChecked());
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(toggled.count(), 3);
}

} // namespace
} // namespace dinevo::test
