// The kit's share meter, tab button and button text: the meter fills its
// share of the width, a tab shows its underline only while chosen, and
// "&&" in a button's text draws one ampersand.
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/button_text.h"
#include "widgets/ui/meter.h"
#include "widgets/ui/tab_button.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

// Renders the widget onto a white image of its own size so the tests can read single pixels.
// Passing DrawChildren alone leaves out DrawWindowBackground, so wherever the widget paints
// nothing the white stays; the tab test relies on this.
QImage drawn(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    widget.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(KitMeter, FillsItsShareOfTheWidth)
{
    const QColor fill = Theme::color(Theme::kBlue600);
    struct Case {
        int value;
        int filled; // of 200 px
    };
    // The range 0 to 1000 spans 200 px, so 545 must fill 545 * 200 / 1000 = 109 px.
    for (const Case c : {Case{0, 0}, Case{250, 50}, Case{545, 109}, Case{1000, 200}}) {
        SCOPED_TRACE(c.value);
        ui::Meter meter(fill);
        meter.setRange(0, 1000);
        meter.resize(200, 6);
        meter.setValue(c.value);
        EXPECT_EQ(meter.filledWidth(), c.filled);
        const QImage image = drawn(meter);
        const int y = 3;
        // Samples the middle of the filled part, which does not exist at value 0.
        if (c.filled > 4)
            EXPECT_EQ(image.pixelColor(c.filled / 2, y), fill);
        // Samples midway between the fill's end and the right edge: x = 154 for 109 px. A full
        // meter would give x = 200, outside the image.
        if (c.filled < 196)
            EXPECT_EQ(image.pixelColor((c.filled + 200) / 2, y), Theme::color(Theme::kFieldFill)) << "the track shows past the share";
    }
}

TEST(KitTabButton, UnderlinesOnlyTheChosenTab)
{
    const QColor accent = Theme::color(Theme::kPrimary);
    ui::TabButton tab(QStringLiteral("Tax Breakdown by Date"), accent);
    tab.resize(tab.sizeHint().width(), 42);
    EXPECT_GE(tab.sizeHint().width(), tab.fontMetrics().horizontalAdvance(tab.text()) + 2 * ui::TabButton::kPadding);
    // The middle of the lowest pixel row, where the underline is expected.
    const QPoint bottom(tab.width() / 2, tab.height() - 1);
    EXPECT_EQ(drawn(tab).pixelColor(bottom), QColor(Qt::white));
    tab.setChecked(true);
    EXPECT_EQ(drawn(tab).pixelColor(bottom), accent);
    EXPECT_EQ(drawn(tab).pixelColor(2, 2), QColor(Qt::white)) << "no panel behind the tab";
}

TEST(KitButtonText, AmpersandsAsAPushButtonShowsThem)
{
    // Pairs are taken from the left: in "A &&& B" the first two draw one ampersand and the third,
    // left single, vanishes, as does one at the end.
    const struct {
        const char *text, *shown;
    } cases[] = {
        {"Tax && GST Report", "Tax & GST Report"},
        {"&Save", "Save"},
        {"A &&& B", "A & B"},
        {"Plain", "Plain"},
        {"Ends &", "Ends "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ui::shownButtonText(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
}

} // namespace
} // namespace dinevo::test
