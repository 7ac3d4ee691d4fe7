// The kit's parts whose look follows a state: the screen says the state (a
// colour, a tone, chosen or not) and the part picks its own look from the
// kit's named looks.
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/action_button.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/button.h"
#include "widgets/ui/choice.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/contrast.h"
#include "widgets/ui/mark.h"

#include <QHash>
#include <QIcon>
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

// The colour the icon draws most, its transparent pixels aside.
QColor inkOf(const QIcon &icon, int size)
{
    const QImage image = icon.pixmap(size, size).toImage();
    QHash<QRgb, int> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                ++seen[image.pixel(x, y)];
    QRgb best = 0;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        if (it.value() > seen.value(best))
            best = it.key();
    return QColor::fromRgba(best);
}

// A card's action button takes its tone's look at its own corners, whatever
// tone it showed before; its glyph follows in the tone's text colour, and the
// text reads on the fill.
TEST(KitStateLooks, AnActionButtonTakesItsTonesLook)
{
    struct Case {
        ui::ActionTone tone;
        const char *name;
        bool brand;
        QRgb text;
    } const cases[] = {
        {ui::ActionTone::main, "main", true, Theme::kWhite},
        {ui::ActionTone::plain, "plain", false, Theme::kSlate600},
        {ui::ActionTone::release, "release", false, Theme::kRed500},
        {ui::ActionTone::done, "done", false, Theme::kEmerald700},
    };
    ui::ActionButton button(ui::ActionTone::plain, Theme::kRadiusMedium);
    button.setIconSize(QSize(16, 16));
    button.setGlyph(ui::Glyph::check);
    for (const ui::ActionTone before : {ui::ActionTone::main, ui::ActionTone::release}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            button.setTone(before);
            button.setTone(c.tone);
            EXPECT_EQ(button.tone(), c.tone);
            EXPECT_EQ(button.look(), ui::actionLook(c.tone, Theme::kRadiusMedium));
            EXPECT_EQ(button.look().radius, Theme::kRadiusMedium);
            EXPECT_EQ(button.look().brandFill, c.brand);
            EXPECT_EQ(button.look().text, QColor::fromRgba(c.text));
            EXPECT_EQ(inkOf(button.icon(), 16), QColor::fromRgba(c.text));
            if (!c.brand)
                EXPECT_GE(ui::contrastRatio(button.look().text,
                                            ui::composite(button.look().fill, Theme::color(Theme::kSurface))),
                          3.0);

            // Disabled, the leading action fades; the others keep their look.
            button.setEnabled(false);
            const PaintedLook disabled = button.look();
            EXPECT_EQ(disabled, ui::actionLook(c.tone, Theme::kRadiusMedium, false));
            if (c.brand) {
                EXPECT_FALSE(disabled.brandFill);
                EXPECT_EQ(disabled.fill, Theme::color(Theme::kPrimary, 0.55));
            } else {
                EXPECT_EQ(disabled, ui::actionLook(c.tone, Theme::kRadiusMedium));
            }
            button.setEnabled(true);
            EXPECT_EQ(button.look(), ui::actionLook(c.tone, Theme::kRadiusMedium));
        }
    }
}

// A filter drop-down marks its choice by its tone over the look it was given:
// the tone changes the outline, the text and the arrow, never the box's
// fill, corners or insets, and the neutral tone gives the look back.
TEST(KitStateLooks, AFilterDropDownShowsItsChoiceByItsTone)
{
    struct Case {
        ui::PillTone tone;
        const char *name;
        QRgb border;
        qreal borderWidth;
        QRgb text;
        QRgb glyph;
    } const cases[] = {
        {ui::PillTone::neutral, "nothing chosen", Theme::kBorder, 1, Theme::kTextBody, Theme::kTextSecondary},
        {ui::PillTone::brand, "a filter chosen", Theme::kBrandDark, 1.5, Theme::kBrandDark, Theme::kTextSecondary},
        {ui::PillTone::danger, "a choice asking attention", Theme::kRed500, 2, Theme::kRed500, Theme::kRed500},
        {ui::PillTone::success, "a settled choice", Theme::kBorder, 1, Theme::kEmerald500, Theme::kTextSecondary},
    };
    ui::FieldLook base = ui::filterFieldLook();
    base.radius = Theme::kRadiusMedium;
    ui::ComboBox box(base);
    box.addItem(QStringLiteral("Unpaid"));
    box.resize(180, 44);
    for (const ui::PillTone before : {ui::PillTone::danger, ui::PillTone::neutral}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            box.setTone(before);
            box.setTone(c.tone);
            const ui::FieldLook shown = box.shownLook();
            EXPECT_EQ(shown.border, QColor::fromRgba(c.border));
            EXPECT_EQ(shown.borderWidth, c.borderWidth);
            EXPECT_EQ(shown.text, QColor::fromRgba(c.text));
            EXPECT_EQ(shown.glyph, QColor::fromRgba(c.glyph));
            EXPECT_EQ(shown.fill, base.fill);
            EXPECT_EQ(shown.radius, base.radius);
            EXPECT_EQ(shown.padding, base.padding);
            EXPECT_EQ(box.look().border, base.border); // the look itself stays as given
            // The outline is painted in the tone's colour, half its width in from the edge.
            const QImage image = render(box, Theme::color(Theme::kSurface));
            EXPECT_EQ(image.pixelColor(box.width() / 2, 0), QColor::fromRgba(c.border));
        }
    }
}

// A choice takes its variant's look for chosen and not chosen, as a box, a
// button or a label, and keeps its corners either way (a chosen row does not change
// its shape).
TEST(KitStateLooks, AChoiceTakesItsVariantsLookChosenOrNot)
{
    struct Case {
        ui::ChoiceVariant variant;
        const char *name;
        QRgb chosenFill;
        QRgb idleFill;
    } const cases[] = {
        {ui::ChoiceVariant::option, "option", Theme::color(Theme::kSeed, 0.08).rgba(), Theme::kSurface},
        {ui::ChoiceVariant::pill, "pill", Theme::kSeed, Theme::kSurface},
        {ui::ChoiceVariant::segment, "segment", Theme::kWhite, QColor(Qt::transparent).rgba()},
        {ui::ChoiceVariant::suggestion, "suggestion", Theme::kSeed, Theme::color(Theme::kEmerald500, 0.12).rgba()},
        {ui::ChoiceVariant::count, "count", Theme::kSurface, Theme::kSlate100},
        {ui::ChoiceVariant::toggle, "toggle", Theme::color(Theme::kPrimary, 0.06).rgba(), QColor(Qt::transparent).rgba()},
        {ui::ChoiceVariant::tick, "tick", Theme::color(Theme::kGreen600, 0.06).rgba(), Theme::kSurface},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui::ChoiceBox box(c.variant);
        ui::ChoiceButton button(c.variant);
        ui::ChoiceLabel label(c.variant);
        EXPECT_FALSE(box.isChosen());
        EXPECT_EQ(box.look(), ui::choiceLook(c.variant, false));
        EXPECT_EQ(button.look(), ui::choiceLook(c.variant, false));
        for (const bool chosen : {true, false, true}) {
            box.setChosen(chosen);
            button.setChosen(chosen);
            label.setChosen(chosen);
            EXPECT_EQ(box.isChosen(), chosen);
            EXPECT_EQ(label.isChosen(), chosen);
            EXPECT_EQ(button.isChosen(), chosen);
            EXPECT_EQ(box.look(), ui::choiceLook(c.variant, chosen));
            EXPECT_EQ(button.look(), box.look());
            EXPECT_EQ(label.look(), box.look());
            EXPECT_EQ(box.look().fill.rgba(), chosen ? c.chosenFill : c.idleFill);
            EXPECT_EQ(box.look().radius, ui::choiceLook(c.variant, !chosen).radius);
        }
    }
    // A segment's white tab is the choice itself: no tint under the pointer.
    EXPECT_EQ(ui::choiceLook(ui::ChoiceVariant::segment, true).hoverFill, Theme::color(Theme::kWhite));
    EXPECT_EQ(ui::choiceLook(ui::ChoiceVariant::segment, false).hoverFill.alpha(), 0);
    // A suggestion's and a count's text reads on both of their fills.
    for (const ui::ChoiceVariant variant : {ui::ChoiceVariant::suggestion, ui::ChoiceVariant::count})
        for (const bool chosen : {false, true}) {
            const PaintedLook look = ui::choiceLook(variant, chosen);
            const QColor fill = ui::composite(look.fill, Theme::color(Theme::kSurface));
            EXPECT_GE(ui::contrastRatio(look.text, fill), 3.0) << int(variant) << chosen;
        }
}

// A compact button (the dense panel's tools) keeps the small corners in
// every variant, also when its variant changes with a state; the other
// sizes keep their variant's corners.
TEST(KitStateLooks, ACompactButtonKeepsTheSmallCornersInEveryVariant)
{
    const ui::ButtonVariant variants[] = {ui::ButtonVariant::primary, ui::ButtonVariant::danger,
                                          ui::ButtonVariant::ghost, ui::ButtonVariant::soft,
                                          ui::ButtonVariant::outline};
    ui::Button compact(QStringLiteral("2"), ui::ButtonVariant::ghost, ui::ButtonSize::compact);
    ui::Button small(QStringLiteral("Back"), ui::ButtonVariant::ghost, ui::ButtonSize::small);
    for (const ui::ButtonVariant variant : variants) {
        SCOPED_TRACE(int(variant));
        compact.setVariant(variant);
        small.setVariant(variant);
        EXPECT_EQ(compact.look().radius, Theme::kRadiusSmall);
        EXPECT_EQ(compact.look().fill, ui::buttonLook(variant).fill);
        EXPECT_EQ(compact.look().text, ui::buttonLook(variant).text);
        EXPECT_EQ(small.look().radius, ui::buttonLook(variant).radius);
    }
    // A round shortcut (the POS ribbon's) keeps its round ends at the compact height.
    for (const ui::ButtonVariant round : {ui::ButtonVariant::roundSoft, ui::ButtonVariant::roundWarning}) {
        compact.setVariant(round);
        EXPECT_GE(compact.look().radius, compact.height() / 2.0) << int(round);
    }
}

// A button whose state changes its variant (a tab chosen or not, a chime on
// or off, the cart's running orders or the order being edited) keeps the
// height and the font the screen gave it, and each state draws apart from
// the other, and the text of both reads at 4.5:1 (the order being edited
// was once amber at 2.2:1).
TEST(KitStateLooks, AButtonsStateVariantsKeepItsSizeAndDrawApart)
{
    struct Case {
        const char *name;
        ui::ButtonVariant off, on;
    } const cases[] = {
        {"narrow tabs", ui::ButtonVariant::tab, ui::ButtonVariant::chosenTab},
        {"chime", ui::ButtonVariant::switchOff, ui::ButtonVariant::switchOn},
        {"cart's order button", ui::ButtonVariant::running, ui::ButtonVariant::editing},
    };
    const QColor page = Theme::color(Theme::kSurface);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui::Button button(QStringLiteral("Menu (7)"), c.off, ui::ButtonSize::small);
        button.setFixedHeight(34);
        button.setFont(ui::font(ui::TextRole::strong));
        for (const ui::ButtonVariant variant : {c.on, c.off, c.on}) {
            button.setVariant(variant);
            EXPECT_EQ(button.height(), 34);
            EXPECT_EQ(button.font().pixelSize(), 13);
            EXPECT_EQ(button.look().fill, ui::buttonLook(variant, ui::ButtonSize::small).fill);
        }
        const ui::ButtonLook off = ui::buttonLook(c.off), on = ui::buttonLook(c.on);
        EXPECT_NE(ui::composite(off.fill, page), ui::composite(on.fill, page));
        for (const ui::ButtonLook &look : {off, on})
            EXPECT_GE(ui::contrastRatio(look.text, ui::composite(look.fill, page)), 4.5);
    }
    // The cart's actions carry white words on colour: each reads idle, under
    // the pointer and pressed (emerald, violet and blue once read at 2.5, 4.2
    // and 3.7:1). So do a chime's both states and the ribbon's Drafts.
    for (const ui::ButtonVariant variant :
         {ui::ButtonVariant::send, ui::ButtonVariant::sendAndPrint, ui::ButtonVariant::bill, ui::ButtonVariant::running,
          ui::ButtonVariant::editing, ui::ButtonVariant::switchOn, ui::ButtonVariant::switchOff,
          ui::ButtonVariant::roundWarning}) {
        SCOPED_TRACE(static_cast<int>(variant));
        const ui::ButtonLook look = ui::buttonLook(variant);
        for (const QColor &fill : {look.fill, look.hoverFill, look.pressedFill})
            EXPECT_GE(ui::contrastRatio(look.text, ui::composite(fill, page)), 4.5);
    }
    // The order being edited is amber in the running orders' sheet too, and
    // its white word reads there as well, under the pointer included.
    PaintedButton edit(QStringLiteral("Editing Cart"), ui::boxLook(ui::BoxVariant::cardAction));
    edit.setVariant(ui::BoxVariant::cardActionEditing);
    EXPECT_EQ(edit.look(), ui::boxLook(ui::BoxVariant::cardActionEditing));
    EXPECT_NE(edit.look().fill, ui::boxLook(ui::BoxVariant::cardAction).fill);
    for (const QColor &fill : {edit.look().fill, edit.look().hoverFill})
        EXPECT_GE(ui::contrastRatio(edit.look().text, fill), 4.5);
    edit.setVariant(ui::BoxVariant::cardAction);
    EXPECT_EQ(edit.look(), ui::boxLook(ui::BoxVariant::cardAction));
}

// A mark that holds a text or a glyph takes the state's colour and keeps
// its shape: a count is white on its colour and the seed's on white (a
// chosen chip's count), a share's text is its colour at full strength over
// a pale fill of it, and corners of its own outlast a change of colour.
TEST(KitStateLooks, AMarkLabelTakesTheStatesColourAndKeepsItsCorners)
{
    struct Case {
        const char *name;
        ui::MarkShape shape;
        QColor colour;
        QColor fill;
        QColor text;
    } const cases[] = {
        {"count on its colour", ui::MarkShape::count, Theme::color(Theme::kRed500), Theme::color(Theme::kRed500),
         Theme::color(Theme::kWhite)},
        {"count on a chosen chip", ui::MarkShape::count, Theme::color(Theme::kWhite), Theme::color(Theme::kWhite),
         Theme::color(Theme::kSeed)},
        {"share", ui::MarkShape::tint, Theme::color(Theme::kBlue500, 0.1), Theme::color(Theme::kBlue500, 0.1),
         Theme::color(Theme::kBlue500)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui::MarkLabel mark(c.shape, Theme::color(Theme::kEmerald500));
        mark.setColour(c.colour);
        EXPECT_EQ(mark.look().fill, c.fill);
        EXPECT_EQ(mark.look().text, c.text);
        EXPECT_EQ(mark.palette().color(QPalette::WindowText), c.text);
        EXPECT_GE(ui::contrastRatio(c.text, ui::composite(c.fill, Theme::color(Theme::kSurface))), 3.0);
    }
    ui::MarkLabel tile(ui::MarkShape::tile, Theme::color(Theme::kAmber500, 0.1));
    EXPECT_EQ(tile.look(), ui::tileLook(Theme::color(Theme::kAmber500, 0.1)));
    tile.setCornerRadius(8);
    tile.setColour(Theme::color(Theme::kRed500, 0.1));
    EXPECT_EQ(tile.look().radius, 8);
    EXPECT_EQ(tile.look().fill, Theme::color(Theme::kRed500, 0.1));
}

} // namespace
} // namespace dinevo::test
