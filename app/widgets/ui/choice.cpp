/*
 * Turns a kind of choice and its chosen state into the colours, outline and radius to paint.
 * choiceLook keeps no state and is the one place where these looks are decided. The box, the
 * button and the label each start with the unchosen look, remember their variant and flag, and ask
 * choiceLook again on each setChosen, handing the result to their painted base.
 */
#include "widgets/ui/choice.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/box_looks.h"

namespace dinevo::ui {

PaintedLook choiceLook(ChoiceVariant variant, bool chosen)
{
    const QColor seed = Theme::color(Theme::kSeed);
    switch (variant) {
    case ChoiceVariant::option:
        if (!chosen)
            return boxLook(BoxVariant::tile);
        // The radius is read from the tile look, so the corners keep their shape when a row
        // becomes chosen.
        return {.fill = Theme::color(Theme::kSeed, 0.08), .border = seed, .borderWidth = 1.5,
                .radius = boxLook(BoxVariant::tile).radius};
    case ChoiceVariant::pill:
        return {.fill = chosen ? seed : Theme::color(Theme::kSurface),
                .border = chosen ? seed : Theme::color(Theme::kBorder),
                .radius = Theme::kRadiusRound};
    // Transparent is still a valid colour, so ClickBox takes it as a named hover fill and leaves
    // out its own hover tint. An unset hoverFill would bring that tint back.
    case ChoiceVariant::segment:
        // The white tab is the choice: no tint under the pointer.
        return {.fill = chosen ? Theme::color(Theme::kWhite) : QColor(Qt::transparent),
                .radius = Theme::kRadiusControl,
                .hoverFill = chosen ? Theme::color(Theme::kWhite) : QColor(Qt::transparent)};
    case ChoiceVariant::suggestion:
        if (chosen)
            return {.fill = seed, .border = seed, .radius = Theme::kRadiusControl, .text = Theme::color(Theme::kWhite)};
        return {.fill = Theme::color(Theme::kEmerald500, 0.12),
                .border = Theme::color(Theme::kEmerald500, 0.40),
                .radius = Theme::kRadiusControl,
                .text = Theme::color(Theme::kEmerald600)};
    case ChoiceVariant::count:
        return {.fill = Theme::color(chosen ? Theme::kSurface : Theme::kSlate100),
                .radius = Theme::kRadiusRound,
                .text = Theme::color(chosen ? Theme::kSeed : Theme::kTextSecondary)};
    // The hover fill equals the chosen fill, so an unchosen toggle previews its open state under
    // the pointer, while a chosen one keeps its fill.
    case ChoiceVariant::toggle:
        return {.fill = chosen ? Theme::color(Theme::kPrimary, 0.06) : QColor(Qt::transparent),
                .border = Theme::color(chosen ? Theme::kPrimary : Theme::kBorderStrong),
                .borderWidth = chosen ? 1.6 : 1.2,
                .radius = Theme::kRadiusMedium,
                .hoverFill = Theme::color(Theme::kPrimary, 0.06)};
    case ChoiceVariant::tick:
        if (chosen)
            return {.fill = Theme::color(Theme::kGreen600, 0.06),
                    .border = Theme::color(Theme::kGreen600),
                    .radius = Theme::kRadiusControl,
                    .hoverFill = Theme::color(Theme::kGreen600, 0.1)};
        return {.fill = Theme::color(Theme::kSurface),
                .border = Theme::color(Theme::kBorder),
                .radius = Theme::kRadiusControl,
                .hoverFill = Theme::color(Theme::kSlate50)};
    }
    // Each enumerator returns above; only a value outside the enum gets here, and it is drawn as a
    // tile.
    return boxLook(BoxVariant::tile);
}

ChoiceBox::ChoiceBox(ChoiceVariant variant, QWidget *parent) : ClickBox(choiceLook(variant, false), parent), _variant(variant)
{
}

// Replaces the whole look, so a look set by hand on this box lasts only until the next call.
void ChoiceBox::setChosen(bool chosen)
{
    _chosen = chosen;
    setLook(choiceLook(_variant, chosen));
}

ChoiceButton::ChoiceButton(ChoiceVariant variant, QWidget *parent)
    : PaintedButton(QString(), choiceLook(variant, false), parent), _variant(variant)
{
    setCursor(Qt::PointingHandCursor);
}

void ChoiceButton::setChosen(bool chosen)
{
    _chosen = chosen;
    setLook(choiceLook(_variant, chosen));
}

ChoiceLabel::ChoiceLabel(ChoiceVariant variant, QWidget *parent)
    : PaintedLabel(QString(), choiceLook(variant, false), parent), _variant(variant)
{
}

void ChoiceLabel::setChosen(bool chosen)
{
    _chosen = chosen;
    setLook(choiceLook(_variant, chosen));
}

} // namespace dinevo::ui
