#include "widgets/ui/looks.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"

namespace dinevo::ui {

namespace {
QColor c(QRgb rgb, qreal opacity = 1.0)
{
    return Theme::color(rgb, opacity);
}
} // namespace

TextLook textLook(TextRole role)
{
    switch (role) {
    case TextRole::display: return {24, QFont::ExtraBold, Theme::kTextPrimary};
    case TextRole::title: return {18, QFont::Bold, Theme::kTextPrimary};
    case TextRole::heading: return {15, QFont::Bold, Theme::kTextPrimary};
    case TextRole::body: return {14, QFont::Normal, Theme::kTextBody};
    case TextRole::label: return {13, QFont::DemiBold, Theme::kTextBody};
    case TextRole::caption: return {12, QFont::Medium, Theme::kTextSecondary};
    case TextRole::amount: return {15, QFont::ExtraBold, Theme::kTextPrimary};
    }
    return {14, QFont::Normal, Theme::kTextBody};
}

QFont font(TextRole role)
{
    const TextLook look = textLook(role);
    return Theme::font(look.pixelSize, look.weight);
}

int buttonHeight(ButtonSize size)
{
    switch (size) {
    case ButtonSize::compact: return 24;
    case ButtonSize::small: return 32;
    case ButtonSize::medium: return 40;
    case ButtonSize::large: return 48;
    }
    return 40;
}

qreal buttonPixelSize(ButtonSize size)
{
    switch (size) {
    case ButtonSize::compact: return 12;
    case ButtonSize::small: return 12.5;
    case ButtonSize::medium: return 14;
    case ButtonSize::large: return 15;
    }
    return 14;
}

ButtonLook buttonLook(ButtonVariant variant)
{
    // The focus ring's outer line: dark on the page whatever the fill (the
    // button draws its inner line in the text's colour, on the fill).
    const QColor ring = c(Theme::kTextPrimary);
    switch (variant) {
    case ButtonVariant::primary:
        return {.fill = c(Theme::kPrimary),
                .text = c(Theme::kOnPrimary),
                .border = Qt::transparent,
                .hoverFill = c(0xFF2C424E),
                .pressedFill = c(Theme::kBrandDark),
                .disabledFill = c(0xFF9AAAB3),
                .disabledText = c(0xFFF8FAFC),
                .focusRing = ring};
    case ButtonVariant::secondary:
        return {.fill = c(Theme::kPrimaryContainer),
                .text = c(Theme::kPrimary),
                .border = Qt::transparent,
                .hoverFill = c(0xFFC4DAE8),
                .pressedFill = c(0xFFB1CBDB),
                .disabledFill = c(0xFFEEF2F5),
                .disabledText = c(Theme::kTextMuted),
                .focusRing = ring};
    case ButtonVariant::outline:
        return {.fill = c(Theme::kSurface),
                .text = c(Theme::kPrimary),
                .border = c(Theme::kBorderStrong),
                .hoverFill = c(0xFFF1F4F6),
                .pressedFill = c(0xFFE1E7EB),
                .disabledFill = c(Theme::kSurface),
                .disabledText = c(Theme::kTextMuted),
                .focusRing = ring,
                .borderWidth = 1.2};
    case ButtonVariant::danger:
        return {.fill = c(Theme::kError),
                .text = c(Theme::kOnPrimary),
                .border = Qt::transparent,
                .hoverFill = c(0xFFB91C1C),
                .pressedFill = c(0xFF991B1B),
                .disabledFill = c(0xFFF3A8A8),
                .disabledText = c(0xFFFFFFFF),
                .focusRing = ring};
    case ButtonVariant::success:
        return {.fill = c(0xFF047857),
                .text = c(Theme::kOnPrimary),
                .border = Qt::transparent,
                .hoverFill = c(0xFF065F46),
                .pressedFill = c(0xFF064E3B),
                .disabledFill = c(0xFFA7D7C5),
                .disabledText = c(0xFFFFFFFF),
                .focusRing = ring};
    case ButtonVariant::dangerOutline:
        return {.fill = c(Theme::kSurface),
                .text = c(0xFFB91C1C),
                .border = c(0xFFFCA5A5),
                .hoverFill = c(0xFFFEF2F2),
                .pressedFill = c(0xFFFEE2E2),
                .disabledFill = c(Theme::kSurface),
                .disabledText = c(Theme::kTextMuted),
                .focusRing = ring,
                .borderWidth = 1.2};
    case ButtonVariant::warning:
        return {.fill = c(0xFFB45309),
                .text = c(Theme::kOnPrimary),
                .border = Qt::transparent,
                .hoverFill = c(0xFF92400E),
                .pressedFill = c(0xFF78350F),
                .disabledFill = c(0xFFF3CFA0),
                .disabledText = c(0xFFFFFFFF),
                .focusRing = ring};
    case ButtonVariant::brand:
        // The tints lie over the gradient: lighter under the pointer, darker pressed.
        return {.fill = Qt::transparent,
                .text = c(Theme::kWhite),
                .border = Qt::transparent,
                .hoverFill = c(Theme::kWhite, 30 / 255.0),
                .pressedFill = c(Theme::kBlack, 56 / 255.0),
                .disabledFill = c(0xFF9AAAB3),
                .disabledText = c(0xFFF8FAFC),
                .focusRing = ring,
                .padding = 12,
                .brandFill = true,
                .pixelSize = 13};
    case ButtonVariant::ghost:
        return {.fill = Qt::transparent,
                .text = c(Theme::kPrimary),
                .border = Qt::transparent,
                .hoverFill = c(Theme::kPrimary, 0.08),
                .pressedFill = c(Theme::kPrimary, 0.16),
                .disabledFill = Qt::transparent,
                .disabledText = c(Theme::kTextMuted),
                .focusRing = ring,
                .padding = 12};
    }
    return buttonLook(ButtonVariant::primary);
}

ChipLook chipLook(ChipVariant variant)
{
    if (variant == ChipVariant::pill)
        return {.fill = c(Theme::kSurface),
                .border = c(Theme::kBorder),
                .text = c(Theme::kTextBody),
                .hoverFill = c(0xFFF1F5F9),
                .pressedFill = c(0xFFE2E8F0),
                .selectedBrandFill = false,
                .selectedFill = c(Theme::kPrimary),
                .selectedText = c(Theme::kOnPrimary),
                .countFill = c(0xFFF1F5F9),
                .countText = c(Theme::kTextBody),
                .selectedCountFill = c(0xFFFFFFFF, 0.2),
                .selectedCountText = c(0xFFFFFFFF),
                .radius = 17,
                .height = 34};
    if (variant == ChipVariant::soft)
        return {.fill = c(Theme::kPrimary, 0.06),
                .border = c(Theme::kPrimary, 0.14),
                .text = c(Theme::kPrimary),
                .hoverFill = c(Theme::kPrimary, 0.12),
                .pressedFill = c(Theme::kPrimary, 0.18),
                .selectedBrandFill = false,
                .selectedFill = c(Theme::kPrimary),
                .selectedText = c(Theme::kOnPrimary),
                .countFill = c(Theme::kPrimary, 0.10),
                .countText = c(Theme::kPrimary),
                .selectedCountFill = c(0xFFFFFFFF, 0.2),
                .selectedCountText = c(0xFFFFFFFF),
                .radius = 10,
                .height = 32};
    return {.fill = c(Theme::kSurface),
            .border = c(Theme::kBorder),
            .text = c(Theme::kTextBody),
            .hoverFill = c(0xFFF1F5F9),
            .pressedFill = c(0xFFE2E8F0),
            .selectedBrandFill = true,
            .selectedFill = c(Theme::kPrimary),
            .selectedText = c(Theme::kOnPrimary),
            .countFill = c(0xFFF1F5F9),
            .countText = c(Theme::kTextBody),
            .selectedCountFill = c(0xFFFFFFFF, 0.2),
            .selectedCountText = c(0xFFFFFFFF)};
}

PillLook pillLook(PillTone tone)
{
    switch (tone) {
    case PillTone::neutral: return {c(0xFFF1F5F9), c(Theme::kBorder), c(Theme::kTextBody)};
    case PillTone::brand: return {c(Theme::kPrimaryContainer), c(0xFFB7CEDC), c(Theme::kPrimary)};
    case PillTone::success: return {c(0xFFDCFCE7), c(0xFF86EFAC), c(0xFF15803D)};
    case PillTone::warning: return {c(0xFFFEF3C7), c(0xFFFCD34D), c(0xFF92400E)};
    case PillTone::danger: return {c(0xFFFEE2E2), c(0xFFFCA5A5), c(0xFFB91C1C)};
    case PillTone::info: return {c(0xFFDBEAFE), c(0xFF93C5FD), c(0xFF1D4ED8)};
    }
    return pillLook(PillTone::neutral);
}

PillLook pillLook(QRgb text, QRgb fill)
{
    return {c(fill), Qt::transparent, c(text)};
}

CardLook cardLook(CardVariant variant)
{
    switch (variant) {
    case CardVariant::surface: return {c(Theme::kSurface), c(Theme::kBorder), c(0xFFF8FAFC), 16};
    case CardVariant::flat: return {c(Theme::kSurface), Qt::transparent, c(0xFFF8FAFC), 16};
    case CardVariant::tinted: return {c(0xFFF8FAFC), c(Theme::kBorder), c(0xFFF1F5F9), 16};
    case CardVariant::raised:
        return {c(Theme::kSurface), c(Theme::kBorder), c(0xFFF8FAFC), 20, true, c(Theme::kSlate900, 7 / 255.0)};
    case CardVariant::raisedDark:
        return {c(Theme::kSlate800), c(Theme::kSlate700), c(Theme::kSlate700), 20, true, c(Theme::kSlate900, 7 / 255.0)};
    }
    return cardLook(CardVariant::surface);
}

QColor hoverTint()
{
    return c(0xFF0F172A, 0.04);
}

QColor pressedTint()
{
    return c(0xFF0F172A, 0.10);
}

} // namespace dinevo::ui
