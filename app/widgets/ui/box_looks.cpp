#include "widgets/ui/box_looks.h"

#include "platform/theme.h"

namespace dinevo::ui {

PaintedLook boxLook(BoxVariant variant)
{
    switch (variant) {
    case BoxVariant::card:
        return {.fill = Theme::color(Theme::kSurface), .border = Theme::color(Theme::kBorder), .radius = 16};
    case BoxVariant::well:
        return {.fill = Theme::color(Theme::kFieldFill), .border = Theme::color(Theme::kBorder), .radius = 12};
    }
    return boxLook(BoxVariant::card);
}

PaintedLook tintLook(QRgb accent)
{
    return {.fill = Theme::color(accent, 0.08),
            .border = Theme::color(accent, 0.2),
            .radius = 8,
            .text = Theme::color(accent)};
}

} // namespace dinevo::ui
