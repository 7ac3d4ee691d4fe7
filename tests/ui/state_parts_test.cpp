// Kit parts whose look follows a state the screen names (enabled, chosen, a
// colour of its own): the part picks its look, and the picture shows it.
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/chip.h"
#include "widgets/ui/contrast.h"
#include "widgets/ui/field_frame.h"
#include "widgets/ui/box_looks.h"
#include "platform/theme_palette.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace dinevo::test {
namespace {

QImage render(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Theme::color(Theme::kPageBackground));
    QPainter painter(&image);
    widget.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

int distance(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// A field frame is white with the strong outline while its field takes
// input and sits back on the field's fill when it, or what holds it, is
// disabled; enabled again, it is white again.
TEST(KitStateParts, AFieldFrameFollowsItsEnabledState)
{
    struct Case {
        const char *name;
        bool frameEnabled;
        bool holderEnabled;
        QRgb fill;
        QRgb border;
    } const cases[] = {
        {"takes input", true, true, Theme::kSurface, Theme::kBorderStrong},
        {"disabled itself", false, true, Theme::kFieldFill, Theme::kBorder},
        {"its holder disabled", true, false, Theme::kFieldFill, Theme::kBorder},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget holder;
        auto *frame = new ui::FieldFrame(&holder);
        frame->resize(120, 40);
        frame->setEnabled(c.frameEnabled);
        holder.setEnabled(c.holderEnabled);
        EXPECT_EQ(frame->look().fill, Theme::color(c.fill));
        EXPECT_EQ(frame->look().border, Theme::color(c.border));
        EXPECT_EQ(render(*frame).pixelColor(60, 20), Theme::color(c.fill));

        frame->setEnabled(true);
        holder.setEnabled(true);
        EXPECT_EQ(frame->look(), ui::fieldFrameLook(true));
    }
}

// A tinted chip's word is in its own colour (or the body's without one);
// selected, the word and a pale tint of the colour under it.
TEST(KitStateParts, ATintedChipTakesItsOwnColour)
{
    struct Case {
        const char *name;
        std::optional<QRgb> tint;
        bool selected;
        QRgb text;
        QRgb under; // the colour the selected fill is a pale tint of
    } const cases[] = {
        {"all, plain", std::nullopt, false, Theme::kTextBody, 0},
        {"all, selected", std::nullopt, true, Theme::kSeed, Theme::kSeed},
        {"veg, plain", Theme::kGreen600, false, Theme::kGreen600, 0},
        {"veg, selected", Theme::kGreen600, true, Theme::kGreen600, Theme::kGreen600},
        {"non-veg, selected", Theme::kRed600, true, Theme::kRed600, Theme::kRed600},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui::Chip chip(QStringLiteral("Veg"), ui::ChipVariant::tinted);
        if (c.tint)
            chip.setTint(Theme::color(*c.tint));
        chip.setSelected(c.selected);
        chip.resize(chip.sizeHint());
        EXPECT_EQ(chip.currentText(), Theme::color(c.text));
        if (c.selected) {
            const QColor fill = ui::composite(Theme::color(c.under, 0.12), Theme::color(Theme::kSurface));
            EXPECT_EQ(chip.look().selectedFill, fill);
            EXPECT_LE(distance(render(chip).pixelColor(4, chip.height() / 2), fill), 3);
        }
    }
}

// A contact tool (a due's chat, its reminder) says the pointer is over it
// by its outline alone: the outline turns the chat's green and the fill
// stays white, with no tint; off it, the outline is the border again.
TEST(KitStateParts, AContactToolAnswersThePointerByItsOutline)
{
    for (const ui::BoxVariant variant : {ui::BoxVariant::contactTool, ui::BoxVariant::contact}) {
        SCOPED_TRACE(int(variant));
        QWidget host;
        host.resize(160, 80);
        auto *tool = new PaintedButton(QString(), ui::boxLook(variant), &host);
        tool->setGeometry(20, 20, 60, 36);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        const QPoint edge(30, 0), middle(30, 18);
        const QImage idle = render(*tool);
        EXPECT_LE(distance(idle.pixelColor(edge), Theme::color(Theme::kBorder)), 12);
        QEnterEvent enter(QPointF(middle), QPointF(middle), QPointF(tool->mapToGlobal(middle)));
        QApplication::sendEvent(tool, &enter);
        const QImage hovered = render(*tool);
        EXPECT_LE(distance(hovered.pixelColor(edge), Theme::color(Theme::kWhatsAppGreen)), 12);
        EXPECT_EQ(hovered.pixelColor(middle), Theme::color(Theme::kWhite));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(tool, &leave);
        EXPECT_EQ(render(*tool), idle);
    }
}

} // namespace
} // namespace dinevo::test
