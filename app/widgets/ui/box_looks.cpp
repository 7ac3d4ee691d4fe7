/*
 * Builds PaintedLook values from theme colours: fixed ones for the named box variants, and
 * computed ones for tints, notices, tags, tiles and dots. The functions keep no state and return a
 * new value on each call. A field that an initialiser leaves out keeps PaintedLook's own default,
 * so a change to those defaults reaches the looks here.
 */
#include "widgets/ui/box_looks.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"

namespace dinevo::ui {

PaintedLook boxLook(BoxVariant variant)
{
    switch (variant) {
    case BoxVariant::card:
        return {.fill = Theme::color(Theme::kSurface), .border = Theme::color(Theme::kBorder), .radius = 16};
    case BoxVariant::panel:
        return {.fill = Theme::color(Theme::kSurface), .border = Theme::color(Theme::kBorder), .radius = 20};
    case BoxVariant::darkPanel:
        return {.fill = Theme::color(Theme::kSlate800), .border = Theme::color(Theme::kBorder), .radius = 20};
    case BoxVariant::tile:
        return {.fill = Theme::color(Theme::kSurface), .border = Theme::color(Theme::kBorder), .radius = 12};
    case BoxVariant::well:
        return {.fill = Theme::color(Theme::kFieldFill), .border = Theme::color(Theme::kBorder), .radius = 12};
    case BoxVariant::tool:
        return {.fill = Theme::color(Theme::kFieldFill),
                .border = Theme::color(Theme::kBorder),
                .radius = 8,
                .hoverFill = Theme::color(Theme::kPrimaryContainer)};
    case BoxVariant::cardAction:
        return {.fill = Theme::color(Theme::kSeed), .radius = Theme::kRadiusControl, .text = Theme::color(Theme::kWhite)};
    case BoxVariant::cardActionEditing:
        // A shade deeper under the pointer: the light tint would fade the
        // white text on amber below 4.5:1.
        return {.fill = Theme::color(Theme::kAmber700),
                .radius = Theme::kRadiusControl,
                .text = Theme::color(Theme::kWhite),
                .hoverFill = Theme::color(Theme::kAmber800)};
    // The two contact variants differ only in their radius. It is chosen at run time, so an
    // integer radius would be a narrowing conversion, which braces refuse, without the cast to
    // qreal.
    case BoxVariant::contactTool:
    case BoxVariant::contact:
        // The outline says it: no tint under the pointer.
        return {.fill = Theme::color(Theme::kWhite),
                .border = Theme::color(Theme::kBorder),
                .radius = qreal(variant == BoxVariant::contact ? Theme::kRadiusControl : Theme::kRadiusSmall),
                .hoverFill = Theme::color(Theme::kWhite),
                .hoverBorder = Theme::color(Theme::kWhatsAppGreen)};
    case BoxVariant::picker:
        return {.fill = Theme::color(Theme::kSurface),
                .border = Theme::color(Theme::kBorder),
                .radius = 10,
                .text = Theme::color(Theme::kTextBody),
                .hoverFill = Theme::color(Theme::kFieldFill)};
    }
    // Each enumerator returns above; a value outside them falls back to the card look.
    return boxLook(BoxVariant::card);
}

PaintedLook tintLook(QRgb accent)
{
    // One accent at three strengths: 8 % for the fill, 20 % for the outline and the accent itself
    // for the text, which keeps the text readable on its own tint.
    return {.fill = Theme::color(accent, 0.08),
            .border = Theme::color(accent, 0.2),
            .radius = 8,
            .text = Theme::color(accent)};
}

PaintedLook noticeLook(QRgb accent)
{
    return noticeLook(Theme::color(accent));
}

PaintedLook noticeLook(const QColor &accent)
{
    // setAlphaF replaces the alpha rather than scaling it, so the accent's own alpha is multiplied
    // in. An accent at 0.5 gets a fill at 0.05 and an outline at 0.175; an opaque one gets 0.1 and
    // 0.35.
    QColor fill = accent, border = accent;
    fill.setAlphaF(accent.alphaF() * 0.1);
    border.setAlphaF(accent.alphaF() * 0.35);
    return {.fill = fill, .border = border, .radius = 12};
}

PaintedLook tagLook(const QColor &fill)
{
    return {.fill = fill, .radius = 8};
}

PaintedLook tileLook(const QColor &fill)
{
    return {.fill = fill, .radius = 10};
}

PaintedLook dotLook(const QColor &colour)
{
    // Any radius past half the height rounds the ends fully.
    return {.fill = colour, .radius = 999};
}

} // namespace dinevo::ui
