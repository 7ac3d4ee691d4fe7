/*
 * Turns the named variants of text, buttons, chips, pills and cards into small value structs of
 * colours, sizes and weights. The lookups keep no state here and return by value, so a caller can
 * adjust its copy and may call them in any order. Base variants are written out in place, while
 * derived ones ask the same lookup for a base and overwrite some of its fields, so editing a base
 * also changes the variants built on it. A field left out of an initialiser takes the default
 * given in the header's struct.
 */
#include "widgets/ui/looks.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/contrast.h"

namespace dinevo::ui {

namespace {
QColor c(QRgb rgb, qreal opacity = 1.0)
{
    return Theme::color(rgb, opacity);
}

// The POS cart's actions: a fill of their colour, hover and pressed a shade
// deeper, a soft outline of the deeper shade (the main one a full 2 px
// ring, extra bold); disabled, faded.
ButtonLook cartActionLook(QRgb fill, QRgb deeper, QRgb pressed, bool main)
{
    // Designated initialisers must follow the order in which ButtonLook declares its fields, so a
    // field added in the middle of that struct has to be slotted in at the same place here. The
    // main flag moves three values together: with it the outline is 2 px at opacity 1.0 and the
    // text extra bold, without it 1 px at 0.6 and bold.
    return {.fill = c(fill),
            .text = c(Theme::kOnPrimary),
            .border = c(deeper, main ? 1.0 : 0.6),
            .hoverFill = c(deeper),
            .pressedFill = c(pressed),
            .disabledFill = c(fill, 0.45),
            .disabledText = c(Theme::kOnPrimary),
            .focusRing = c(Theme::kTextPrimary),
            .borderWidth = main ? 2.0 : 1.0,
            .radius = Theme::kRadiusMedium,
            .padding = 6,
            .weight = main ? QFont::ExtraBold : QFont::Bold};
}

// A bar's round shortcut: the ink on a pale fill of it in a soft outline.
ButtonLook roundShortcutLook(const QColor &ink, const QColor &fill, const QColor &border)
{
    // The outline variant supplies what is not overwritten below: the 1.2 px border width, the
    // disabled colours and the focus ring. Border width matters most, since ButtonLook's own
    // default is 0 and the border colour alone would not give an outline.
    ButtonLook look = buttonLook(ButtonVariant::outline);
    look.text = ink;
    look.fill = fill;
    look.border = border;
    // Hover and pressed are worked out from the fill passed in, not from the ink, so a new
    // shortcut colour needs no extra tokens; the true flag asks for the pressed shade.
    look.hoverFill = hoverFillOver(fill);
    look.pressedFill = hoverFillOver(fill, true);
    // This exact token is what the sized buttonLook tests for; a smaller radius here would be cut
    // down to the small corner at the compact size.
    look.radius = Theme::kRadiusRound;
    look.padding = 20;
    return look;
}

// A setting's switch: its text on a pale fill that deepens under the
// pointer and when pressed, no outline.
ButtonLook switchLook(QRgb text, QRgb fill, QRgb hover, QRgb pressed)
{
    // Only the idle, hover and pressed colours and the shape are the switch's own. The disabled
    // colours and the focus ring come from the secondary variant, so a disabled switch looks the
    // same whether it is on or off.
    ButtonLook look = buttonLook(ButtonVariant::secondary);
    look.fill = c(fill);
    look.hoverFill = c(hover);
    look.pressedFill = c(pressed);
    look.text = c(text);
    look.border = Qt::transparent;
    look.radius = Theme::kRadiusControl;
    look.padding = 12;
    return look;
}
} // namespace

// Gives a role's size in pixels, weight and colour token, in TextLook's field order. The colour
// stays a raw token because a QFont cannot carry it: code that takes just the font from the
// functions below must set the text colour separately.
TextLook textLook(TextRole role)
{
    // There is no default label, so a compiler with switch warnings on can point out a role added
    // to the enum but not here.
    switch (role) {
    case TextRole::hero: return {28, QFont::ExtraBold, Theme::kTextPrimary};
    case TextRole::display: return {24, QFont::ExtraBold, Theme::kTextPrimary};
    case TextRole::headline: return {22, QFont::ExtraBold, Theme::kTextPrimary};
    case TextRole::banner: return {20, QFont::ExtraBold, Theme::kTextPrimary};
    case TextRole::sheetTitle: return {19, QFont::ExtraBold, Theme::kTextPrimary};
    case TextRole::title: return {18, QFont::Bold, Theme::kTextPrimary};
    case TextRole::subhead: return {17, QFont::ExtraBold, Theme::kTextPrimary};
    case TextRole::lead: return {16, QFont::ExtraBold, Theme::kTextPrimary};
    case TextRole::heading: return {15, QFont::Bold, Theme::kTextPrimary};
    case TextRole::body: return {14, QFont::Normal, Theme::kTextBody};
    case TextRole::label: return {13, QFont::DemiBold, Theme::kTextBody};
    case TextRole::caption: return {12, QFont::Medium, Theme::kTextSecondary};
    case TextRole::amount: return {15, QFont::ExtraBold, Theme::kTextPrimary};
    case TextRole::strong: return {13, QFont::Bold, Theme::kTextPrimary};
    case TextRole::tag: return {12, QFont::Bold, Theme::kTextBody};
    case TextRole::badge: return {11, QFont::Bold, Theme::kTextBody};
    case TextRole::micro: return {10, QFont::ExtraBold, Theme::kTextBody};
    // The one role with a fourth value, its letter spacing; the others take the struct's 0.
    case TextRole::overline: return {11, QFont::Bold, Theme::kTextSecondary, 0.6};
    }
    // Reached for a value outside the enum's names; it repeats the body role's figures, so keep
    // the two in step.
    return {14, QFont::Normal, Theme::kTextBody};
}

QFont font(TextRole role)
{
    const TextLook look = textLook(role);
    return Theme::font(look.pixelSize, look.weight, look.letterSpacing);
}

// Replaces the role's weight but keeps its letter spacing: the overline role asked for in weight
// 800 is still 11 px with letters 0.6 apart.
QFont font(TextRole role, int weight)
{
    const TextLook look = textLook(role);
    return Theme::font(look.pixelSize, weight, look.letterSpacing);
}

// Takes just the size from the role. The given spacing replaces the role's own and is not added to
// it, so passing 0 for the overline role drops its 0.6.
QFont font(TextRole role, int weight, qreal letterSpacing)
{
    return Theme::font(textLook(role).pixelSize, weight, letterSpacing);
}

// The fixed height for each named size. An unnamed value gets 40, the same as medium.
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

// The text size that applies when a look's pixelSize is 0. It returns a qreal because small sits
// at 12.5, which an int would cut to 12; an unnamed value gets medium's 14.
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

// Builds the look of a variant at no particular size. Derived variants call back into this
// function or go through the helpers above, and the bases they name (primary, secondary, outline,
// ghost) return their own tables directly, so the recursion is one step deep. Pointing a base at
// one of its derived variants would make it endless.
ButtonLook buttonLook(ButtonVariant variant)
{
    // The focus ring's outer line: dark on the page whatever the fill (the
    // button draws its inner line in the text's colour, on the fill).
    const QColor ring = c(Theme::kTextPrimary);
    switch (variant) {
    case ButtonVariant::primary:
    case ButtonVariant::primaryOnDark: {
        // The two variants differ in their disabled colours alone: on dark the same primary fill
        // drops to opacity 0.6 and the text to 0.85 white, so the panel behind shows through,
        // where the plain one switches to a disabled token.
        const bool onDark = variant == ButtonVariant::primaryOnDark;
        return {.fill = c(Theme::kPrimary),
                .text = c(Theme::kOnPrimary),
                .border = Qt::transparent,
                .hoverFill = c(Theme::kPrimaryHover),
                .pressedFill = c(Theme::kBrandDark),
                .disabledFill = onDark ? c(Theme::kPrimary, 0.6) : c(Theme::kPrimaryDisabled),
                .disabledText = onDark ? c(Theme::kWhite, 0.85) : c(Theme::kSlate50),
                .focusRing = ring};
    }
    case ButtonVariant::secondary:
        // Also the base of the two switches, which keep its disabled colours and focus ring. With
        // no radius, padding or border width given, it takes 12, 18 and 0.
        return {.fill = c(Theme::kPrimaryContainer),
                .text = c(Theme::kPrimary),
                .border = Qt::transparent,
                .hoverFill = c(Theme::kPrimaryContainerHover),
                .pressedFill = c(Theme::kPrimaryContainerPressed),
                .disabledFill = c(Theme::kPrimaryContainerDisabled),
                .disabledText = c(Theme::kTextMuted),
                .focusRing = ring};
    case ButtonVariant::outline:
        // Also the base of the round shortcuts, which inherit the 1.2 px border and the disabled
        // colours. Fill and disabled fill are the same token, so the text is what shows the
        // disabled state.
        return {.fill = c(Theme::kSurface),
                .text = c(Theme::kPrimary),
                .border = c(Theme::kBorderStrong),
                .hoverFill = c(Theme::kOutlineHover),
                .pressedFill = c(Theme::kOutlinePressed),
                .disabledFill = c(Theme::kSurface),
                .disabledText = c(Theme::kTextMuted),
                .focusRing = ring,
                .borderWidth = 1.2};
    case ButtonVariant::danger:
        return {.fill = c(Theme::kError),
                .text = c(Theme::kOnPrimary),
                .border = Qt::transparent,
                .hoverFill = c(Theme::kRed700),
                .pressedFill = c(Theme::kRed800),
                .disabledFill = c(Theme::kErrorDisabled),
                .disabledText = c(Theme::kWhite),
                .focusRing = ring};
    case ButtonVariant::success:
        return {.fill = c(Theme::kEmerald700),
                .text = c(Theme::kOnPrimary),
                .border = Qt::transparent,
                .hoverFill = c(Theme::kEmerald800),
                .pressedFill = c(Theme::kEmerald900),
                .disabledFill = c(Theme::kSuccessDisabled),
                .disabledText = c(Theme::kWhite),
                .focusRing = ring};
    case ButtonVariant::dangerOutline:
        return {.fill = c(Theme::kSurface),
                .text = c(Theme::kRed700),
                .border = c(Theme::kRed300),
                .hoverFill = c(Theme::kRed50),
                .pressedFill = c(Theme::kRed100),
                .disabledFill = c(Theme::kSurface),
                .disabledText = c(Theme::kTextMuted),
                .focusRing = ring,
                .borderWidth = 1.2};
    case ButtonVariant::warning:
        return {.fill = c(Theme::kAmber700),
                .text = c(Theme::kOnPrimary),
                .border = Qt::transparent,
                .hoverFill = c(Theme::kAmber800),
                .pressedFill = c(Theme::kAmber900),
                .disabledFill = c(Theme::kWarningDisabled),
                .disabledText = c(Theme::kWhite),
                .focusRing = ring};
    // The fill must stay transparent, as it lies over the gradient that brandFill turns on and an
    // opaque colour would cover it. The tints are alpha steps out of 255: 30 is about 0.12 of
    // white, 56 about 0.22 of black. The pixelSize of 13 takes the place of the named size's text,
    // so a large button shows 13 px and not 15.
    case ButtonVariant::brand:
        // The tints lie over the gradient: lighter under the pointer, darker pressed.
        return {.fill = Qt::transparent,
                .text = c(Theme::kWhite),
                .border = Qt::transparent,
                .hoverFill = c(Theme::kWhite, 30 / 255.0),
                .pressedFill = c(Theme::kBlack, 56 / 255.0),
                .disabledFill = c(Theme::kPrimaryDisabled),
                .disabledText = c(Theme::kSlate50),
                .focusRing = ring,
                .padding = 12,
                .brandFill = true,
                .pixelSize = 13};
    case ButtonVariant::soft:
        // One token at rising opacity makes the idle, hover and pressed steps: 0.06, 0.12, 0.2.
        // Being translucent, they take on some of whatever colour lies behind the button.
        return {.fill = c(Theme::kPrimary, 0.06),
                .text = c(Theme::kPrimary),
                .border = c(Theme::kPrimary, 0.24),
                .hoverFill = c(Theme::kPrimary, 0.12),
                .pressedFill = c(Theme::kPrimary, 0.2),
                .disabledFill = c(Theme::kPrimaryContainerDisabled),
                .disabledText = c(Theme::kTextMuted),
                .focusRing = ring,
                .borderWidth = 1,
                .radius = Theme::kRadiusControl,
                .padding = 16};
    case ButtonVariant::ghost:
    case ButtonVariant::quiet:
    case ButtonVariant::dangerGhost: {
        // A flat text button: its colour tints it under the pointer.
        // The quiet grey reads on a lighter press than the others.
        const QRgb ink = variant == ButtonVariant::ghost   ? Theme::kPrimary
                         : variant == ButtonVariant::quiet ? Theme::kTextSecondary
                                                           : Theme::kRed700;
        // The ink serves as the text and, at low opacity, as both tints, so changing it recolours
        // all three together. Pressed is 0.16, or 0.1 for quiet, against 0.08 under the pointer.
        // The tab and disclosure variants start from the ghost look and replace its text colour,
        // yet keep these tints in the primary colour.
        return {.fill = Qt::transparent,
                .text = c(ink),
                .border = Qt::transparent,
                .hoverFill = c(ink, 0.08),
                .pressedFill = c(ink, variant == ButtonVariant::quiet ? 0.1 : 0.16),
                .disabledFill = Qt::transparent,
                .disabledText = c(Theme::kTextMuted),
                .focusRing = ring,
                .padding = variant == ButtonVariant::quiet ? 16 : 12};
    }
    case ButtonVariant::plain:
        return {.fill = c(Theme::kSurface),
                .text = c(Theme::kTextBody),
                .border = c(Theme::kBorder),
                .hoverFill = c(Theme::kSlate50),
                .pressedFill = c(Theme::kOutlinePressed),
                .disabledFill = c(Theme::kSurface),
                .disabledText = c(Theme::kTextMuted),
                .focusRing = ring,
                .borderWidth = 1};
    case ButtonVariant::onBrand:
        return {.fill = c(Theme::kSurface),
                .text = c(Theme::kPrimary),
                .border = Qt::transparent,
                .hoverFill = c(Theme::kOutlineHover),
                .pressedFill = c(Theme::kOutlinePressed),
                .disabledFill = c(Theme::kSurface),
                .disabledText = c(Theme::kTextSecondary),
                .focusRing = ring,
                .borderWidth = 1.2,
                .padding = 16};
    case ButtonVariant::tab:
    case ButtonVariant::chosenTab: {
        // A chosen tab is the primary button and an unchosen one the ghost button, both given the
        // same radius and padding, so switching tabs does not change a tab's shape. The text is
        // replaced for the unchosen tab alone; the chosen one needs primary's text colour on its
        // solid fill.
        ButtonLook look = buttonLook(variant == ButtonVariant::chosenTab ? ButtonVariant::primary : ButtonVariant::ghost);
        if (variant == ButtonVariant::tab)
            look.text = c(Theme::kTextBody);
        look.radius = Theme::kRadiusControl;
        look.padding = 6;
        return look;
    }
    case ButtonVariant::roundSoft:
        return roundShortcutLook(c(Theme::kSeed), c(Theme::kSeed, 0.06), c(Theme::kSeed, 0.3));
    case ButtonVariant::roundWarning:
        return roundShortcutLook(c(Theme::kAmber800), c(Theme::kAmber50), c(Theme::kAmber600, 0.5));
    // The three colours go in as idle, hover and pressed, each a step darker than the one before;
    // the second also colours the outline. The last argument marks the main action.
    case ButtonVariant::send: return cartActionLook(Theme::kSlate600, Theme::kSlate700, Theme::kSlate800, false);
    case ButtonVariant::sendAndPrint:
        return cartActionLook(Theme::kEmerald700, Theme::kEmerald800, Theme::kEmerald900, true);
    case ButtonVariant::bill:
        // The pressed shade is computed here instead of read from a token. darker(125) divides the
        // colour's HSV value by 1.25, so a value of 200 becomes 160. fromRgba keeps the token's
        // alpha, which QColor's plain QRgb constructor would ignore, and rgba() turns the result
        // back into the type the helper takes.
        return cartActionLook(Theme::kViolet600, Theme::kViolet700, QColor::fromRgba(Theme::kViolet700).darker(125).rgba(),
                              false);
    case ButtonVariant::running: return cartActionLook(Theme::kBlue600, Theme::kBlue700, Theme::kBlue800, false);
    case ButtonVariant::editing: return cartActionLook(Theme::kAmber700, Theme::kAmber800, Theme::kAmber900, false);
    case ButtonVariant::switchOn:
        // The text colour comes first, then the fill, hover and pressed shades. All four are the
        // same type, so a swapped pair would still compile.
        return switchLook(Theme::kEmerald700, Theme::kGreen50, Theme::kGreen100, Theme::kGreen200);
    case ButtonVariant::switchOff:
        return switchLook(Theme::kTextBody, Theme::kSlate100, Theme::kSlate200, Theme::kSlate300);
    case ButtonVariant::disclosure: {
        ButtonLook look = buttonLook(ButtonVariant::ghost);
        look.text = c(Theme::kTextPrimary);
        look.padding = 10;
        return look;
    }
    }
    // A value outside the enum's names ends up as a primary button.
    return buttonLook(ButtonVariant::primary);
}

// Adjusts the corners for the size and nothing else: padding stays as the variant sets it, and
// height and text size come from buttonHeight and buttonPixelSize.
ButtonLook buttonLook(ButtonVariant variant, ButtonSize size)
{
    ButtonLook look = buttonLook(variant);
    // Caps the radius rather than setting it: 12 comes down to 8, while a variant with tighter
    // corners would keep them. Looks at the round radius skip the cap, or the round shortcuts
    // would turn into boxes. The explicit qreal lets std::min compare the two even if the token
    // has another numeric type.
    if (size == ButtonSize::compact && look.radius < Theme::kRadiusRound)
        look.radius = std::min<qreal>(look.radius, Theme::kRadiusSmall);
    return look;
}

// Pill, soft and the closing filter table are written out in full; field, sheet and tinted derive
// from pill, and tab from filter. A variant not tested for here falls through to the filter look.
ChipLook chipLook(ChipVariant variant)
{
    if (variant == ChipVariant::pill)
        return {.fill = c(Theme::kSurface),
                .border = c(Theme::kBorder),
                .text = c(Theme::kTextBody),
                .hoverFill = c(Theme::kSlate100),
                .pressedFill = c(Theme::kSlate200),
                .selectedBrandFill = false,
                .selectedFill = c(Theme::kPrimary),
                .selectedText = c(Theme::kOnPrimary),
                .countFill = c(Theme::kSlate100),
                .countText = c(Theme::kTextBody),
                .selectedCountFill = c(Theme::kWhite, 0.2),
                .selectedCountText = c(Theme::kWhite),
                .radius = 999, // fully round at any height
                .height = 34};
    if (variant == ChipVariant::field) {
        ChipLook look = chipLook(ChipVariant::pill);
        // Only the idle and hover colours change, so a pressed or selected field chip looks like a
        // pill in the same state.
        look.fill = c(Theme::kFieldFill);
        look.border = Qt::transparent;
        look.hoverFill = c(Theme::kBorder);
        return look;
    }
    if (variant == ChipVariant::sheet) {
        ChipLook look = chipLook(ChipVariant::pill);
        look.radius = Theme::kRadiusMedium;
        return look;
    }
    if (variant == ChipVariant::tab) {
        // Filter is the base for its 36 px height and its count colours, where pill would give 34.
        ChipLook look = chipLook(ChipVariant::filter);
        look.fill = c(Theme::kSlate100);
        look.border = Qt::transparent;
        look.text = c(Theme::kTextBody);
        look.hoverFill = c(Theme::kSlate200);
        look.pressedFill = c(Theme::kSlate300);
        // Both lines are needed: filter selects with the gradient, and selectedFill counts only
        // once that flag is off.
        look.selectedBrandFill = false;
        look.selectedFill = c(Theme::kPrimary);
        look.selectedText = c(Theme::kOnPrimary);
        look.radius = Theme::kRadiusControl;
        return look;
    }
    if (variant == ChipVariant::tinted) {
        ChipLook look = chipLook(ChipVariant::pill);
        // The 0.12 seed tint is mixed with the surface colour beforehand, instead of being stored
        // as a translucent fill like the soft chip's.
        look.selectedFill = composite(c(Theme::kSeed, 0.12), c(Theme::kSurface));
        look.selectedText = c(Theme::kSeed);
        return look;
    }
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
                .selectedCountFill = c(Theme::kWhite, 0.2),
                .selectedCountText = c(Theme::kWhite),
                .radius = 10,
                .height = 32};
    // The filter chip. Radius and height are left to the struct's 12 and 36. selectedFill is set
    // although the gradient is on, so a caller who clears selectedBrandFill has a colour ready.
    return {.fill = c(Theme::kSurface),
            .border = c(Theme::kBorder),
            .text = c(Theme::kTextBody),
            .hoverFill = c(Theme::kSlate100),
            .pressedFill = c(Theme::kSlate200),
            .selectedBrandFill = true,
            .selectedFill = c(Theme::kPrimary),
            .selectedText = c(Theme::kOnPrimary),
            .countFill = c(Theme::kSlate100),
            .countText = c(Theme::kTextBody),
            .selectedCountFill = c(Theme::kWhite, 0.2),
            .selectedCountText = c(Theme::kWhite)};
}

// Each tone takes the pale, middle and dark shade of one family, in PillLook's order of fill,
// border, text. An unnamed value gets the neutral pill.
PillLook pillLook(PillTone tone)
{
    switch (tone) {
    case PillTone::neutral: return {c(Theme::kSlate100), c(Theme::kBorder), c(Theme::kTextBody)};
    case PillTone::brand: return {c(Theme::kPrimaryContainer), c(Theme::kPrimaryContainerBorder), c(Theme::kPrimary)};
    case PillTone::success: return {c(Theme::kGreen100), c(Theme::kGreen300), c(Theme::kGreen700)};
    case PillTone::warning: return {c(Theme::kAmber100), c(Theme::kAmber300), c(Theme::kAmber800)};
    case PillTone::danger: return {c(Theme::kRed100), c(Theme::kRed300), c(Theme::kRed700)};
    case PillTone::info: return {c(Theme::kBlue100), c(Theme::kBlue300), c(Theme::kBlue700)};
    }
    return pillLook(PillTone::neutral);
}

// The parameters come text first, but the struct is filled fill first, so the two swap places in
// the initialiser; keep that in mind when editing either order.
PillLook pillLook(QRgb text, QRgb fill)
{
    return {c(fill), Qt::transparent, c(text)};
}

// The values are positional: fill, border, hover fill, radius, raised, shadow. The three unraised
// variants stop after the radius, which leaves raised false and the shadow transparent.
CardLook cardLook(CardVariant variant)
{
    switch (variant) {
    case CardVariant::surface: return {c(Theme::kSurface), c(Theme::kBorder), c(Theme::kSlate50), 16};
    case CardVariant::flat: return {c(Theme::kSurface), Qt::transparent, c(Theme::kSlate50), 16};
    case CardVariant::tinted: return {c(Theme::kSlate50), c(Theme::kBorder), c(Theme::kSlate100), 16};
    case CardVariant::raised:
        // The shadow colour is very faint, 7/255 or about 0.03 opacity, because the card paints it
        // in several steps. The true before it is what reserves the room for the shadow.
        return {c(Theme::kSurface), c(Theme::kBorder), c(Theme::kSlate50), 20, true, c(Theme::kSlate900, 7 / 255.0)};
    case CardVariant::raisedDark:
        // Same radius and shadow as the light raised card, so moving between the two looks changes
        // colours but not geometry.
        return {c(Theme::kSlate800), c(Theme::kSlate700), c(Theme::kSlate700), 20, true, c(Theme::kSlate900, 7 / 255.0)};
    }
    return cardLook(CardVariant::surface);
}

QColor hoverTint()
{
    return c(Theme::kSlate900, 0.04);
}

// The same token as the hover tint at 0.10, so pressing reads as a deeper step of the same shade.
QColor pressedTint()
{
    return c(Theme::kSlate900, 0.10);
}

} // namespace dinevo::ui
